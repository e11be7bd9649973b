#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows from Debian's qtbase source with MinGW-w64, the host's
# Qt tools doing moc, rcc and uic. Only what the game needs: Core, Gui, Widgets, Test, the
# windows platform plugin and the Windows styles; no image plugins (the icons are PNGs,
# which Qt reads itself).
#   scripts/windows/qt-kit.sh PREFIX
# This file is the kit's recipe: scripts/build-windows.sh rebuilds the kit when it changes.
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The source package, fetched with a private list of sources so the machine's apt setup
# needs no deb-src line.
mkdir -p "$work/lists/partial"
printf 'deb-src http://deb.debian.org/debian bookworm main\n' >"$work/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
if ! apt-get "${apt_private[@]}" -qq update ||
  ! (cd "$work" && apt-get "${apt_private[@]}" -qq --download-only source qt6-base=6.4.2+dfsg-10); then
  echo "SKIP: the Qt kit cannot be had: Debian's qt6-base source cannot be fetched" >&2
  exit 77
fi
dpkg-source --no-check -x "$work"/qt6-base_6.4.2+dfsg-10.dsc "$work/qtbase" >/dev/null

# Debian's source lacks src/3rdparty/wintab, hence no tablet events; the windows platform
# plugin needs OpenGL, so the default dynamic OpenGL stays, and Direct2D, without which
# it does not link (Qt 6.4.2).
cmake -G Ninja -S "$work/qtbase" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
  -DINPUT_openssl=no >"$work/configure.log" || { tail -40 "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j"$(nproc)"
rm -rf "$prefix"
cmake --install "$work/build" >/dev/null
