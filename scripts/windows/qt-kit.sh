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
# needs no deb-src line. Any Debian revision of 6.4.2 will do (the host's moc, rcc and uic
# are 6.4.2); the one built is recorded in the kit, and its source archives are kept there
# to go beside the release, as the LGPL asks of whoever hands out Qt's libraries.
mkdir -p "$work/lists/partial"
printf 'deb-src http://deb.debian.org/debian bookworm main\n' >"$work/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
no_source() {
  echo "error: the Qt kit cannot be built: $1" >&2
  exit 1
}
apt-get "${apt_private[@]}" -qq update ||
  no_source "the list of Debian's sources cannot be fetched from deb.debian.org"
version=$(apt-cache "${apt_private[@]}" showsrc qt6-base | sed -n 's/^Version: \(6\.4\.2+dfsg-.*\)/\1/p' |
  sort -V | tail -1)
[ -n "$version" ] || no_source "Debian serves no source of qt6-base 6.4.2"
(cd "$work" && apt-get "${apt_private[@]}" -qq --download-only source "qt6-base=$version") ||
  no_source "the source of qt6-base $version cannot be fetched"
dsc=$work/qt6-base_${version#*:}.dsc
dpkg-source --no-check -x "$dsc" "$work/qtbase" >/dev/null

# Debian's source lacks src/3rdparty/wintab, hence no tablet events; the windows platform
# plugin needs OpenGL, so the default dynamic OpenGL stays, and Direct2D, without which
# it does not link (Qt 6.4.2).
configure=(cmake -G Ninja -S "$work/qtbase" -B "$work/build"
  -DCMAKE_TOOLCHAIN_FILE="$here/../../cmake/mingw-w64-x86_64.cmake"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DINPUT_openssl=no)
"${configure[@]}" >"$work/configure.log" || { tail -40 "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j"$(nproc)"
rm -rf "$prefix"
cmake --install "$work/build" >/dev/null

# What the release's licence notice tells: the source as fetched, Debian's patches in the
# order applied, the configure line (with the kit's own paths in place of this machine's),
# and the licence texts from that very source.
record=$prefix/qt-source
mkdir -p "$record"
cp "$dsc" "$(dirname "$dsc")"/qt6-base_*.tar.* "$record/"
cp "$work/qtbase/debian/copyright" "$record/debian-copyright"
cp "$work/qtbase/LICENSES/LGPL-3.0-only.txt" "$work/qtbase/LICENSES/GPL-3.0-only.txt" "$record/"
{
  echo "version: $version"
  echo "files:"
  (cd "$record" && sha256sum qt6-base_* | sed 's/^/  /')
  echo "patches (debian/patches/series, applied by dpkg-source -x):"
  grep -v '^\s*#' "$work/qtbase/debian/patches/series" | sed '/^\s*$/d; s/^/  /'
  echo "configure:"
  printf '  %s\n' "${configure[@]}" | sed "s|$work/qtbase|qt6-base-${version%-*}|; s|$work/build|build|;
    s|$here/../..|tavrelo|; s|$prefix|PREFIX|"
} >"$record/built.txt"
