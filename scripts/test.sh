#!/usr/bin/env bash
# Builds with AddressSanitizer + UndefinedBehaviorSanitizer, warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The GL driver's threads leave dynamic-TLS records that crash the leak checker's tracer
# ("Tracer caught signal 11"); leaks are still found without following those records.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
scripts/check-layering.sh
ctest --preset asan -j "$(nproc)"
