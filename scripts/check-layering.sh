#!/usr/bin/env bash
# The engine never includes the game.
set -euo pipefail
cd "$(dirname "$0")/.."
if grep -rnE '#include\s+"game/' engine/ ; then
  echo "check-layering: engine/ includes game/ (above)" >&2
  exit 1
fi
echo "check-layering: ok"
