#!/usr/bin/env bash
# Builds Tavrelo for 64-bit Windows here, with MinGW-w64 and a Qt kit of its own:
#   scripts/build-windows.sh [BUILD-DIR]      (default build-windows)
#   scripts/build-windows.sh --kits-only      only the Qt kit and GoogleTest
# gives, in BUILD-DIR: Tavrelo/ (tavrelo.exe with the DLLs and plugins it needs),
# tavrelo-VERSION-windows-x64.zip of that folder, and tavrelo-VERSION-setup.exe, the
# installer. The Qt kit and GoogleTest are built once into TAVRELO_CACHE (default
# ~/.cache/tavrelo) and again only when their recipe changes. scripts/test-windows.sh
# runs the tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
kits_only=false
if [ "${1:-}" = --kits-only ]; then
  kits_only=true
  shift
fi
build=$(realpath -m "${1:-build-windows}")
cache=${TAVRELO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrelo}
scripts/install-deps.sh windows

# kit NAME RECIPE: the prefix $cache/NAME, made by RECIPE; made again when RECIPE or the
# toolchain file has changed since.
kit() {
  local prefix=$cache/$1 recipe=$2 key
  key=$(cat "$recipe" cmake/mingw-w64-x86_64.cmake | sha256sum | cut -d' ' -f1)
  [ "$(cat "$prefix/.recipe" 2>/dev/null)" = "$key" ] && return
  echo "Building $1 into $prefix (once, until its recipe $recipe changes)"
  local start=$SECONDS
  "$recipe" "$prefix"
  echo "$key" >"$prefix/.recipe"
  echo "$1 built in $((SECONDS - start)) s"
}
mkdir -p "$cache"
kit qt-6.4.2-mingw scripts/windows/qt-kit.sh
kit googletest-1.12.1-mingw scripts/windows/googletest-kit.sh
qt=$cache/qt-6.4.2-mingw
$kits_only && exit 0

# The tests that need no display, run under Wine by ctest (scripts/test-windows.sh).
cmake -G Ninja -S . -B "$build/game" \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt;$cache/googletest-1.12.1-mingw" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=Release -DTAVRELO_BUILD_TESTS=ON -DTAVRELO_WINDOW_TESTS=OFF \
  -DTAVRELO_BUILD_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$source/scripts/windows/wine-run.sh;$qt/bin;$build/wine"
cmake --build "$build/game" -j"$(nproc)"
scripts/windows/package.sh "$build" "$qt"
