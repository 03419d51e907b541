#!/usr/bin/env bash
# Rebuilds every picture, sprite sheet, layout and the hit-effect animation
# from the sources in tools/art, and ships the font with its licence.
# Needs: python3-pil, python3-numpy, librsvg2-bin, fonts-crosextra-carlito.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
res="$root/Resources"
work="${TESSAVO_ART_WORK:-$root/build-art/art}"
python=/usr/bin/python3   # Debian's interpreter, the one that has Pillow

rm -rf "$work"
"$python" "$here/art/render.py" "$work"
"$python" "$here/art/pack.py" "$work/png" "$res"
"$python" "$here/art/fast_png.py" "$res/res/texture"/*.png
if [ -f "$here/art/layouts.py" ]; then "$python" "$here/art/layouts.py" "$res"; fi
if [ -f "$here/art/armature.py" ]; then "$python" "$here/art/armature.py" "$res"; fi

mkdir -p "$res/res/fonts"
cp /usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf "$res/res/fonts/calibri.ttf"
cp /usr/share/doc/fonts-crosextra-carlito/copyright "$res/res/fonts/calibri.ttf.LICENSE"
du -cb "$res/res/texture"/*.png "$res/res/plist"/*.plist "$res/res/fonts"/* "$res/res/csb"/* "$res/res/armature"/* | tail -1 |
    awk '{printf "art total: %.2f MB\n", $1 / 1048576}'
