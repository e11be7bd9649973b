#!/usr/bin/env bash
# Builds GoogleTest for 64-bit Windows with MinGW-w64 from Debian's googletest sources.
#   scripts/windows/googletest-kit.sh PREFIX
# This file is the build's recipe: scripts/build-windows.sh rebuilds it when it changes.
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -G Ninja -S /usr/src/googletest -B "$work" >/dev/null \
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -Dgtest_disable_pthreads=OFF
cmake --build "$work" >/dev/null
rm -rf "$prefix"
cmake --install "$work" >/dev/null
