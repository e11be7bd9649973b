#!/usr/bin/env bash
# Installs what building and running need when it is missing, builds what changed, and
# starts the game. Arguments go to the game (--help, --version).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh run
# Configured once; later builds re-run CMake themselves when a CMakeLists.txt changes.
[ -f build/CMakeCache.txt ] ||
  cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRELO_BUILD_TESTS=OFF -DTAVRELO_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)" --target tavrelo
exec ./build/src/app/tavrelo "$@"
