#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its corpus (default 60 s each).
# Inputs that add coverage collect in build/fuzz/corpus/<target> (not committed);
# a crash leaves its input in fuzz/crashes/: add it to fuzz/corpus/<target> once fixed.
#   fuzz/run-all.sh [seconds-per-target] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 >/dev/null
mkdir -p fuzz/crashes
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp | sed 's/^fuzz_//')"); done
fi
failed=0
for target in "${targets[@]}"; do
  echo "== $target: ${seconds}s"
  mkdir -p "build/fuzz/corpus/$target"
  if ! SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "build/fuzz/fuzz/fuzz_$target" \
      "build/fuzz/corpus/$target" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=4096 -timeout=20 \
      -artifact_prefix="fuzz/crashes/${target}-" -print_final_stats=1 2>&1 | tail -n 12; then
    failed=1
  fi
done
exit $failed
