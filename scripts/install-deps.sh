#!/usr/bin/env bash
# Installs the Debian packages a task needs; does nothing when all are present.
#   scripts/install-deps.sh run       build and run the game (./run.sh)
#   scripts/install-deps.sh test      that, and the test tools (./test.sh, CI)
#   scripts/install-deps.sh package   that, and the Debian package tools (scripts/build-deb.sh)
set -euo pipefail

run=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
  libfontconfig-dev  # the font configuration read while Qt starts
  qt6-l10n-tools  # lupdate and lrelease, which build the translations
  fonts-ipafont-gothic
)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  fonts-noto-cjk fonts-vlgothic fonts-takao-gothic  # the other faces the layout tests draw with
  fonts-dejavu-core  # and a face without Japanese glyphs
  xvfb xdotool imagemagick x11-utils python3
  openbox  # a window manager for the help window's stacking
  weston qt6-wayland  # a Wayland compositor, and Qt's platform for it
  desktop-file-utils appstream man-db
  python3-pyatspi at-spi2-core dbus-daemon
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng  # a game heard through a screen reader
  ibus ibus-anthy libglib2.0-bin  # a Japanese input method on the real windows (under openbox)
)
package=(debhelper dpkg-dev lintian libgtest-dev)  # gtest: the tests the package build runs

case ${1:-} in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  *) echo "usage: $0 run|test|package" >&2; exit 2 ;;
esac

# One query for all: this runs before every build, so it must be quick.
installed=$(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' "${packages[@]}" 2>/dev/null | sed -n 's/^ii *//p' || true)
missing=()
for p in "${packages[@]}"; do
  [[ $'\n'$installed$'\n' == *$'\n'$p$'\n'* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "$0: neither root nor sudo here; as root run: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
# What the packages merely recommend is never needed here; on a minimal Debian 12 it
# would be a hundred packages more for ./run.sh alone (308 instead of 205).
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
