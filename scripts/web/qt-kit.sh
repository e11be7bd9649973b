#!/usr/bin/env bash
# Builds Qt 6.4.2 for WebAssembly from Debian's qtbase source with Debian's emscripten, the
# host's Qt tools doing moc, rcc and uic. Static and single-threaded (no asyncify), and
# only what the game needs: Core, Gui, Widgets and the wasm platform plugin.
#   scripts/web/qt-kit.sh PREFIX
# gives PREFIX (the kit), PREFIX/emsdk (see emsdk.sh), and in PREFIX/source-notice the
# Debian version built, the configure line and Qt's licence texts, for the site's notice.
# This file is the kit's recipe: scripts/build-web.sh rebuilds the kit when it changes.
set -euo pipefail
prefix=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
"$here/../qt-source.sh" "$work" || status=$?
if [ $status -ne 0 ]; then
  echo "The web Qt kit cannot be had: Debian's qt6-base source cannot be fetched" >&2
  exit $status
fi
"$here/emsdk.sh" "$work/emsdk"
export EMSDK=$work/emsdk EMSCRIPTEN=/usr/share/emscripten NODE_PATH=/usr/share/nodejs

# Optimised for size (a quarter less .wasm than -O3, the first paint no slower), and the
# features the game never reaches left out: no image formats but PNG (the icons), no text
# documents' readers and writers, none of the widgets, dialogs and effects it does not
# show, no style sheets. (Item views stay: Qt 6.4.2's common style does not compile
# without them.)
configure=(
  -xplatform wasm-emscripten -static -release -optimize-size -no-feature-thread
  -prefix "$prefix" -qt-host-path /usr -nomake examples -nomake tests
  -no-feature-sql -no-feature-network -no-feature-dbus -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-testlib
  -no-feature-jpeg -no-feature-gif -no-feature-ico
  -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
  -no-feature-sessionmanager -no-feature-sharedmemory -no-feature-systemsemaphore
  -no-feature-undocommand -no-feature-undostack -no-feature-undogroup -no-feature-undoview
  -no-feature-sqlmodel -no-feature-filesystemwatcher
  -no-feature-calendarwidget -no-feature-mdiarea -no-feature-dockwidget -no-feature-lcdnumber
  -no-feature-style-stylesheet -no-feature-filedialog -no-feature-fontdialog
  -no-feature-colordialog -no-feature-inputdialog -no-feature-progressdialog -no-feature-wizard
  -no-feature-errormessage -no-feature-textbrowser -no-feature-syntaxhighlighter
  -no-feature-spinbox -no-feature-datetimeedit -no-feature-dial -no-feature-splashscreen
  -no-feature-tabwidget -no-feature-toolbox -no-feature-splitter -no-feature-statusbar
  -no-feature-sizegrip -no-feature-fontcombobox -no-feature-keysequenceedit
  -no-feature-graphicsview -no-feature-graphicseffect -no-feature-mimetype-database
  -no-feature-pdf -no-feature-movie -no-feature-whatsthis
  -no-feature-imageformat_bmp -no-feature-imageformat_ppm -no-feature-imageformat_xbm
)
mkdir "$work/build"
(cd "$work/build" && "$work/qtbase/configure" "${configure[@]}" \
  -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/configure.log" 2>&1 ||
  { tail -60 "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j"$(nproc)"
rm -rf "$prefix"
cmake --install "$work/build" >/dev/null
"$here/emsdk.sh" "$prefix/emsdk"

notice=$prefix/source-notice
mkdir -p "$notice"
cp "$work/qtbase.version" "$notice/version"
printf '%s\n' "configure ${configure[*]//$prefix/PREFIX} -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake" >"$notice/configure-line"
cp "$work/qtbase/debian/patches/series" "$notice/debian-patches"
cp "$work/qtbase/LICENSES/LGPL-3.0-only.txt" "$work/qtbase/LICENSES/GPL-3.0-only.txt" "$notice/"
cp "$work/qtbase/debian/copyright" "$notice/debian-copyright"
