#!/usr/bin/env bash
# Installs the Debian packages a task needs; does nothing when all are present.
#   scripts/install-deps.sh run       build and run the game (./run.sh)
#   scripts/install-deps.sh test      that, and the test tools (./test.sh, CI)
#   scripts/install-deps.sh package   that, and the Debian package tools (scripts/build-deb.sh)
#   scripts/install-deps.sh windows   that of run, and the Windows cross build with its tests
#                                     under Wine (scripts/build-windows.sh, test-windows.sh)
#   scripts/install-deps.sh web       that of run, and the browser build with its tests in
#                                     headless Chromium (scripts/build-web.sh, tests/web)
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
  git  # the format check lists the tree's files with it
  fonts-noto-cjk fonts-vlgothic fonts-takao-gothic  # the other faces the layout tests draw with
  fonts-dejavu-core  # and a face without Japanese glyphs
  xvfb xdotool imagemagick x11-utils python3
  openbox  # a window manager for the help window's stacking
  weston qt6-wayland  # a Wayland compositor, and Qt's platform for it
  desktop-file-utils appstream man-db
  python3-pyatspi at-spi2-core dbus-daemon
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng  # a game heard through a screen reader
  ibus ibus-anthy libglib2.0-bin  # a Japanese input method on the real windows (under openbox)
  python3-fonttools  # the browser's face cut from IPA P Gothic (scripts/web/font-subsets.py)
)
package=(
  build-essential  # dpkg-buildpackage checks for it, whatever the compiler installed
  debhelper dpkg-dev lintian
  libgtest-dev  # the tests the package build runs
  git  # the list of the tree's files, which the source copy takes
)
windows=(
  g++-mingw-w64-x86-64-posix qt6-base-dev-tools  # the cross compiler; moc, rcc, uic for it
  dpkg-dev  # dpkg-source unpacks Debian's Qt source for the kit
  googletest  # the GoogleTest sources, built for Windows
  nsis zip  # the installer and the zip
  wine wine64 xvfb xdotool imagemagick python3 x11-utils  # the tests under Wine
  locales  # the Japanese locale Wine runs them in
)
web=(
  emscripten qt6-base-dev-tools  # the compiler; moc, rcc, uic for it
  dpkg-dev  # dpkg-source unpacks Debian's Qt source for the kit
  python3-fonttools  # the Japanese face cut into the subsets the page carries
  brotli gzip  # the site's precompressed files
  chromium python3 python3-websocket  # the tests, through Chromium's DevTools protocol
  xvfb xdotool x11-utils imagemagick  # the desktop window the first paint is compared with
)

case ${1:-} in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  windows) packages=("${run[@]}" "${windows[@]}") ;;
  web) packages=("${run[@]}" "${web[@]}") ;;
  *) echo "usage: $0 run|test|package|windows|web" >&2; exit 2 ;;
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
# Another apt (a second clone's ./test.sh, the desktop's updater) may hold a lock for a
# while: wait for it that long, then say so rather than fail on the first try. apt waits
# for dpkg's lock itself; for the package lists' lock, which it only tries once,
# `apt-get update` is tried again while its error names a lock.
lock_wait=${TAVRELO_APT_LOCK_WAIT:-600}
deadline=$((SECONDS + lock_wait))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
apt() {
  local status
  while :; do
    status=0
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@" 2>"$errors" || status=$?
    cat "$errors" >&2
    [ "$status" -eq 0 ] && return 0
    grep -q 'lock' "$errors" && [ "$SECONDS" -lt "$deadline" ] || break
    echo "$0: another apt holds its lock; trying again in 2 s" >&2
    sleep 2
  done
  echo "$0: apt-get $1 failed (exit $status); if another apt held its lock for ${lock_wait} s," \
    "run this again once it is done (TAVRELO_APT_LOCK_WAIT sets the wait)" >&2
  exit "$status"
}
echo "Installing: ${missing[*]}"
apt update
# What the packages merely recommend is never needed here. On a minimal Debian 12
# (debootstrap --variant=minbase bookworm) ./run.sh installs 215 packages without them
# (with them it would be 319), ./test.sh 303 more, scripts/build-deb.sh 387 on its own.
apt install -y --no-install-recommends "${missing[@]}"
