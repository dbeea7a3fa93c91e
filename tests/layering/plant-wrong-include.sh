#!/usr/bin/env bash
# The layering check passes on the repository and fails on a copy of its
# table with one include planted the wrong way (the car reaching up to a window).
set -euo pipefail
repo=$1
"$repo/scripts/check-layering.sh" "$repo"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/game/vehicle" "$tree/game/ui"
cp "$repo/scripts/include-layers.txt" "$repo/scripts/check-layering.sh" "$tree/scripts/"
printf '#pragma once\n' > "$tree/game/ui/WindowsController.hpp"
printf '#include "game/ui/WindowsController.hpp"\n' > "$tree/game/vehicle/Car.cpp"
if out=$("$tree/scripts/check-layering.sh" "$tree" 2>&1); then
  echo "the planted include went unnoticed: $out" >&2
  exit 1
fi
grep -q 'game/vehicle/Car.cpp includes game/ui/WindowsController.hpp' <<<"$out" || { echo "unexpected report: $out" >&2; exit 1; }
# A file in a folder the table does not name is refused too.
rm "$tree/game/vehicle/Car.cpp"; mkdir -p "$tree/game/unlisted"; printf '\n' > "$tree/game/unlisted/X.cpp"
if "$tree/scripts/check-layering.sh" "$tree" >/dev/null 2>&1; then echo "an unlisted folder went unnoticed" >&2; exit 1; fi
echo "layering check: both planted faults caught"
