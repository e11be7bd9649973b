#!/usr/bin/env bash
# Fetches Debian's qtbase 6.4.2 source and unpacks it, for the Qt kits built here:
#   scripts/qt-source.sh WORK-DIR
# gives WORK-DIR/qtbase, the unpacked tree, and WORK-DIR/qtbase.version, the Debian
# version that was unpacked (any Debian revision of 6.4.2: the newest the archive has).
# Exits 77 when the source cannot be fetched, for the callers to say so.
set -euo pipefail
work=$(realpath "$1")

# A private list of sources, so that the machine's apt setup needs no deb-src line.
mkdir -p "$work/lists/partial" "$work/source"
printf 'deb-src http://deb.debian.org/debian bookworm main\n' >"$work/sources.list"
apt_private=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o Dir::State::Lists="$work/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
version=
if apt-get "${apt_private[@]}" -qq update; then
  version=$(apt-cache "${apt_private[@]}" showsrc qt6-base 2>/dev/null |
    sed -n 's/^Version: \(6\.4\.2+.*\)/\1/p' | sort -V | tail -1)
fi
if [ -z "$version" ] ||
  ! (cd "$work/source" && apt-get "${apt_private[@]}" -qq --download-only source "qt6-base=$version"); then
  echo "Debian's qt6-base 6.4.2 source cannot be fetched" >&2
  exit 77
fi
dpkg-source --no-check -x "$work/source/qt6-base_${version#*:}.dsc" "$work/qtbase" >/dev/null
echo "$version" >"$work/qtbase.version"
