#!/usr/bin/env bash
# Puts the site together from a browser build of the game:
#   scripts/web/site.sh GAME-BUILD-DIR QT-KIT SITE-DIR
# the page and its script, the program, the larger face, the icons, the manifest, the
# licences, and the service worker with the list of all of them; then beside each file
# its .br and .gz, for hosts that serve them precompressed.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$1 qt=$2 site=$3
rm -rf "$site"
mkdir -p "$site/fonts" "$site/icons" "$site/licences"
cp src/web/site/index.html src/web/site/page.js src/web/site/page.css \
  src/web/site/manifest.webmanifest "$site/"
cp "$game/src/app/tavrelo.js" "$game/src/app/tavrelo.wasm" "$game/src/app/qtloader.js" "$site/"
cp "$game/web/fonts/tavrelo-gothic-cp932.ttf" "$site/fonts/"
cp packaging/icons/32x32.png packaging/icons/128x128.png packaging/icons/256x256.png \
  packaging/icons/org.tavrelo.Tavrelo.svg "$site/icons/"

# The licences: the game's, the face's, and Qt's, which is linked in statically, with
# where its source is.
notice=$qt/source-notice
cp LICENSE "$site/licences/tavrelo-LICENSE.txt"
cp "$game/web/fonts/tavrelo-gothic-licence.txt" "$site/licences/"
cp "$notice/LGPL-3.0-only.txt" "$notice/GPL-3.0-only.txt" "$site/licences/"
version=$(cat "$notice/version")
{
  echo "This site's program contains Qt $version (Qt Base, from Debian), linked statically,"
  echo "under the GNU Lesser General Public License version 3 (LGPL-3.0-only.txt, with the"
  echo "GNU GPL version 3 it builds on: GPL-3.0-only.txt)."
  echo
  echo "Qt's source: Debian's source package qt6-base, version $version"
  echo "(apt-get source qt6-base=$version; https://sources.debian.org/src/qt6-base/$version/),"
  echo "with the patches Debian applies in it (debian/patches/series):"
  grep -v '^#' "$notice/debian-patches" | sed '/^$/d; s/^/  /'
  echo "and no patch of this program's own. Built with Debian's emscripten $(emcc --version | sed -n '1s/.* \([0-9.]*\) .*/\1/p;1q'),"
  echo "configured with:"
  sed 's/^/  /' "$notice/configure-line"
  echo
  echo "The game's own source is public (tavrelo-LICENSE.txt, the MIT licence), so the program"
  echo "can be relinked with a changed Qt: scripts/build-web.sh in it builds this site."
} >"$site/licences/Qt-source.txt"
{
  echo '<!doctype html><html><head><meta charset="utf-8"><title>Licences</title></head><body><ul>'
  for f in tavrelo-LICENSE.txt tavrelo-gothic-licence.txt Qt-source.txt LGPL-3.0-only.txt GPL-3.0-only.txt; do
    echo "<li><a href=\"$f\">$f</a></li>"
  done
  echo '</ul></body></html>'
} >"$site/licences/index.html"

# The service worker keeps every file but itself; its cache is named by their contents.
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
list=$(printf '%s\n' "./" $files | sed 's/.*/"&"/' | paste -sd, | sed 's/^/[/; s/$/]/')
digest=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
sed -e "s|@VERSION@|$digest|" -e "s|@FILES@|$list|" src/web/site/sw.js.in >"$site/sw.js"

find "$site" -type f ! -name '*.png' -print0 | while IFS= read -r -d '' f; do
  brotli -q 11 -f -o "$f.br" "$f"
  gzip -9 -n -k -f "$f"
done
