#!/usr/bin/env bash
# The browser benchmark (measure.py) after scripts/build-web.sh: the site it made, beside
# the two peers, built here into its build tree with the same kit and emscripten.
#   bench/web/measure.sh [BUILD-DIR] [measure.py options]     (default build-web)
# BUILD-DIR is build-web.sh's: the game's build tree in game/, the site in site/. Needs
# Debian's python3 with python3-websocket, chromium and brotli (scripts/install-deps.sh web).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:-build-web}")
shift || true
kit=${TAVRELO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrelo}/qt-6.4.2-wasm
export EMSDK=$kit/emsdk EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
cmake --build "$build/game" --target web_bench_peers
page=$(find "$build/site" -maxdepth 1 -name index.html -o -maxdepth 1 -name tavrelo.html | head -1)
[ -n "$page" ] || { echo "$0: no page in $build/site (run scripts/build-web.sh first)" >&2; exit 2; }
peers=$build/game/bench/web
exec /usr/bin/python3 bench/web/measure.py "$@" tavrelo="$page" \
  qt-floor="$peers/bare_window_web.html" canvas-c="$peers/canvas_frame.html"
