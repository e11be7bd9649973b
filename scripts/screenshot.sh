#!/usr/bin/env bash
# Builds the game if needed, starts it in a private Xvfb, clicks 開始 and saves the
# window as docs/screenshot.png (or the path given). TAVRELO_BUILD_DIR picks the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TAVRELO_BUILD_DIR:-build}
out=${1:-docs/screenshot.png}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target tavrelo
exec python3 tests/smoke/smoke.py --program "$build/src/app/tavrelo" --artifacts "$build" screenshot "$out"
