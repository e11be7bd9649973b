#!/usr/bin/env bash
# Builds the Debian package from a copy of the tree, so that the tree stays clean, and
# checks it with lintian. The .deb, .buildinfo and .changes go to the directory given
# (default: /tmp/tavrelo-deb); install the result with `apt install ./tavrelo_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-${TMPDIR:-/tmp}/tavrelo-deb}")
case $out/ in "$PWD"/*) echo "build-deb.sh: $out lies inside the source tree" >&2; exit 2 ;; esac
./scripts/install-deps.sh package

version=$(dpkg-parsechangelog --show-field Version)
if ! grep -q "^project(tavrelo VERSION ${version} " CMakeLists.txt; then
  echo "build-deb.sh: debian/changelog says $version, CMakeLists.txt another version" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source=$work/tavrelo-$version
mkdir "$source"
# What the tree holds, without build trees and other ignored files.
# install-deps.sh has installed git, so a checkout is always listed by it; an unpacked
# source tree has no .git and is copied whole but for build trees.
if [ -e .git ]; then
  git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$source"
else
  echo "build-deb.sh: not a git checkout; copying the tree without build* and obj-*"
  tar --exclude='./build*' --exclude='./obj-*' --exclude='./.git' -cf - . | tar -xf - -C "$source"
fi

(cd "$source" && dpkg-buildpackage -us -uc -b -j"$(nproc)")
mkdir -p "$out"
mv "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$out"/
changes=$(ls "$out"/tavrelo_"${version}"_*.changes)
echo "Built: $(ls "$out"/tavrelo_"${version}"_*.deb)"
lintian --fail-on error,warning "$changes"
