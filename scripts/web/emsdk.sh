#!/usr/bin/env bash
# Lays out Debian's emscripten the way Qt's build expects an Emscripten SDK to be:
#   scripts/web/emsdk.sh DIR
# gives DIR/.emscripten and DIR/upstream/emscripten, a folder of links to Debian's
# emscripten with its commands beside them. EMSDK=DIR then serves Qt's configure and the
# game's, with EMSCRIPTEN=/usr/share/emscripten and NODE_PATH=/usr/share/nodejs for the
# JS optimiser.
set -euo pipefail
dir=$1
root=/usr/share/emscripten
[ -x /usr/bin/emcc ] && [ -d $root ] || { echo "emscripten is not installed" >&2; exit 1; }
rm -rf "$dir"
mkdir -p "$dir/upstream/emscripten"
for f in "$root"/* "$root"/.emscripten; do
  ln -s "$f" "$dir/upstream/emscripten/"
done
for c in emcc em++ emar emranlib emnm em-config emcmake emmake; do
  ln -sf /usr/bin/$c "$dir/upstream/emscripten/$c"
done
printf "EMSCRIPTEN_ROOT = '/upstream/emscripten'\n" >"$dir/.emscripten"
