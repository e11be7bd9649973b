#!/usr/bin/env bash
# Runs the browser build's checks in headless Chromium:
#   scripts/test-web.sh [WEB-BUILD-DIR [DESKTOP-BUILD-DIR]]   (build-web, and build or
#                                                             TAVRELO_BUILD_DIR)
# on the site scripts/build-web.sh made: the page's pieces (tests/browser) and the game
# (tests/web), which compares the first paint with the desktop build's window and solves
# puzzles with its engine. Failing pictures go to WEB-BUILD-DIR/artifacts. Where Chromium
# cannot be had this fails, unless TAVRELO_SKIP_WEB=1 asks to skip.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web/skip-or-fail.sh
web=$(realpath -m "${1:-build-web}")
desktop=$(realpath -m "${2:-${TAVRELO_BUILD_DIR:-build}}")
scripts/install-deps.sh web || skip_or_fail "its packages (emscripten, chromium, …) cannot be installed"
[ -x /usr/bin/chromium ] || skip_or_fail "Chromium is not installed"
[ -f "$web/site/tavrelo.wasm" ] || { echo "$0: no site in $web: run scripts/build-web.sh" >&2; exit 1; }
[ -f "$desktop/CMakeCache.txt" ] || cmake -G Ninja -S . -B "$desktop" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$desktop" -j"$(nproc)" --target tavrelo web_puzzle_answer
export EMSDK=${TAVRELO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrelo}/qt-6.4.2-wasm/emsdk
export EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs
cmake --build "$web/game" -j"$(nproc)" --target pieces_probe
# Debian's Python: the DevTools client (python3-websocket) is its package.
status=0
/usr/bin/python3 tests/browser/pieces_test.py "$web/game/tests/browser" "$web/game/web/fonts" || status=1
/usr/bin/python3 tests/web/web_test.py --site "$web/site" --desktop-program "$desktop/src/app/tavrelo" \
  --puzzle-answer "$desktop/tests/web/web_puzzle_answer" --artifacts "$web/artifacts" || status=1
exit $status
