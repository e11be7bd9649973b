#!/usr/bin/env bash
# Renders the PNG sizes of the icon from packaging/icons/org.tavrelo.Tavrelo.svg. The PNGs
# are committed, so building needs no SVG renderer; run this after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" org.tavrelo.Tavrelo.svg --output "${size}x${size}.png"
done
# The Windows icon (src/app/tavrelo.rc.in): every size in one file, each kept as its PNG,
# which Windows reads since Vista; ten times smaller than the bitmaps a converter writes.
python3 - <<'ICO'
import struct
sizes = [16, 24, 32, 48, 64, 128, 256]
pngs = [open(f"{size}x{size}.png", "rb").read() for size in sizes]
head = struct.pack("<HHH", 0, 1, len(sizes))
offset = len(head) + 16 * len(sizes)
for size, png in zip(sizes, pngs):
    head += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
open("tavrelo.ico", "wb").write(head + b"".join(pngs))
ICO
