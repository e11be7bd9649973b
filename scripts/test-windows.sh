#!/usr/bin/env bash
# The Windows build's tests under Wine, after scripts/build-windows.sh:
#   scripts/test-windows.sh [BUILD-DIR]      (default build-windows)
# the tests that need no display through ctest; every character and byte pair through
# the name codec, which must give what the Linux build gives; the packaged program in a
# private Xvfb beside the Linux one (tests/smoke/windows_build.py); the Japanese face
# the texts take with each face a Japanese Windows has (tests/smoke/windows_faces.py);
# and the zip and the installer as a player meets them (tests/smoke/windows_installer.py). The Linux build
# is TAVRELO_BUILD_DIR (default build). Where Wine cannot run a program here it fails,
# unless the developer sets TAVRELO_SKIP_WINDOWS=1: then it says so and exits 77.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build-windows}")
linux=${TAVRELO_BUILD_DIR:-build}
scripts/install-deps.sh windows
run=(scripts/windows/wine-run.sh "$build/Tavrelo" "$build/wine")

# The Wine prefix is made on the first start.
if ! timeout 300 "${run[@]}" cmd.exe /c exit 0 >/dev/null 2>&1; then
  if [ "${TAVRELO_SKIP_WINDOWS:-}" = 1 ]; then
    echo "SKIP: Wine cannot run a Windows program here (wine cmd.exe /c exit 0 failed)"
    exit 77
  fi
  echo "FAIL: Wine cannot run a Windows program here (wine cmd.exe /c exit 0 failed);" \
    "TAVRELO_SKIP_WINDOWS=1 skips the Windows tests" >&2
  exit 1
fi

ctest --test-dir "$build/game" --output-on-failure -j"$(nproc)"

[ -f "$linux/CMakeCache.txt" ] || cmake -G Ninja -S . -B "$linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$linux" -j"$(nproc)" --target tavrelo name_codec_table
table=$build/name_codec_table
"$linux/tests/results/name_codec_table" >"$table.linux"
"${run[@]}" "$build/game/tests/results/name_codec_table.exe" | tr -d '\r' >"$table.windows"
if ! cmp -s "$table.linux" "$table.windows"; then
  echo "FAIL: the name codec differs between the builds in $(diff "$table.linux" "$table.windows" | grep -c '^<') of $(wc -l <"$table.linux") cases:"
  diff "$table.linux" "$table.windows" | head -20
  exit 1
fi
echo "PASS: the name codec gives the same bytes and texts in both builds ($(wc -l <"$table.linux") cases)"

# The Japanese locale Wine takes the Windows locale from, made privately when the
# system has none.
locales=$build/locales
if [ ! -d "$locales/ja_JP.UTF-8" ]; then
  mkdir -p "$locales"
  localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8"
fi
# Wine's server outlives its last program by a few seconds, and a program started
# meanwhile would draw on the display that server was started with.
WINEPREFIX=$build/wine wineserver -w
LOCPATH=$locales python3 tests/smoke/windows_build.py --linux "$linux/src/app/tavrelo" \
  --artifacts "$build/smoke" "${run[@]}" "$build/Tavrelo/tavrelo.exe"
LOCPATH=$locales python3 tests/smoke/windows_faces.py "$build/Tavrelo" \
  "$build/game/tests/windows/windows_faces_probe.exe"
LOCPATH=$locales python3 tests/smoke/windows_installer.py --build "$build" \
  --artifacts "$build/smoke"
