#!/usr/bin/env bash
# Renders the PNG sizes of the icon from packaging/icons/org.tavrelo.Tavrelo.svg. The PNGs
# are committed, so building needs no SVG renderer; run this after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" org.tavrelo.Tavrelo.svg --output "${size}x${size}.png"
done
