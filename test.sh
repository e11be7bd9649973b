#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh test
build=${TAVRELO_BUILD_DIR:-build}
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake "${generator[@]}" -S . -B "$build" -DCMAKE_BUILD_TYPE=${TAVRELO_BUILD_TYPE:-RelWithDebInfo} \
  -DTAVRELO_BUILD_TESTS=ON -DTAVRELO_BUILD_BENCH=ON "$@"
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)"
