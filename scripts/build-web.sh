#!/usr/bin/env bash
# Builds Tavrelo for the browser (WebAssembly) with Debian's emscripten and a Qt kit of
# its own:
#   scripts/build-web.sh [BUILD-DIR]      (default build-web)
#   scripts/build-web.sh --kit-only       only the Qt kit
# gives BUILD-DIR/site/, one static folder for any web server, each file beside its .br
# and .gz. The kit is built once into TAVRELO_CACHE (default ~/.cache/tavrelo) and again
# only when its recipe changes. Where emscripten or Qt's source cannot be had this fails,
# unless TAVRELO_SKIP_WEB=1 (for a developer's machine only) asks to skip it.
set -euo pipefail
cd "$(dirname "$0")/.."
SKIPPED=77
source scripts/web/skip-or-fail.sh
kit_only=false
if [ "${1:-}" = --kit-only ]; then
  kit_only=true
  shift
fi
build=$(realpath -m "${1:-build-web}")
cache=${TAVRELO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrelo}
scripts/install-deps.sh web || skip_or_fail "its packages (emscripten, chromium, …) cannot be installed"
command -v emcc >/dev/null || skip_or_fail "emscripten is not installed"

qt=$cache/qt-6.4.2-wasm
key=$(cat scripts/web/qt-kit.sh scripts/web/emsdk.sh scripts/qt-source.sh | sha256sum | cut -d' ' -f1)
if [ "$(cat "$qt/.recipe" 2>/dev/null)" != "$key" ]; then
  echo "Building the web Qt kit into $qt (once, until its recipe scripts/web/qt-kit.sh changes)"
  mkdir -p "$cache"
  start=$SECONDS
  status=0
  scripts/web/qt-kit.sh "$qt" || status=$?
  [ $status -eq $SKIPPED ] && skip_or_fail "Debian's qt6-base source cannot be fetched"
  [ $status -eq 0 ] || exit $status
  echo "$key" >"$qt/.recipe"
  echo "The web Qt kit built in $((SECONDS - start)) s"
fi
$kit_only && exit 0

mkdir -p "$build"
export EMSDK=$qt/emsdk EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
# For size: -Oz, which the link hands to wasm-opt too.
"$qt/bin/qt-cmake" -G Ninja -S . -B "$build/game" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL=-Oz \
  -DTAVRELO_BUILD_TESTS=OFF -DTAVRELO_BUILD_BENCH=OFF >"$build/configure.log" ||
  { tail -40 "$build/configure.log"; exit 1; }
cmake --build "$build/game" -j"$(nproc)"
scripts/web/site.sh "$build/game" "$qt" "$build/site"
echo "The site: $build/site (scripts/serve-web.sh serves it on this machine)"
