#!/usr/bin/env bash
# Measures the game's start-up against a bare Qt window in a private Xvfb: window time,
# settled memory, the CPU spent until then and idle CPU with the clock running. Builds what it needs in
# ${TAVRELO_BUILD_DIR:-build} (an optimised, unsanitised build). Extra arguments go to
# measure.py (--runs N, --idle SECONDS, --display NUMBER). Exits non-zero when a target
# is missed.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${TAVRELO_BUILD_DIR:-build}
# ./run.sh configures its tree without the benchmarks.
grep -qs '^TAVRELO_BUILD_BENCH:BOOL=ON' "$build/CMakeCache.txt" ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRELO_BUILD_BENCH=ON
if grep -q '^TAVRELO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "measure.sh: $build is a sanitizer build; its figures would say nothing" >&2
  exit 2
fi
cmake --build "$build" -j"$(nproc)" --target tavrelo bare_window window_wait
exec python3 bench/startup/measure.py --program "$build/src/app/tavrelo" \
  --bare "$build/bench/startup/bare_window" --helper "$build/bench/startup/window_wait" "$@"
