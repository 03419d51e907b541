#!/usr/bin/env bash
# Redraws the application icon from tools/art/app_icon.py: the scalable SVG and
# a PNG at each size desktops look for, under packaging/linux/icons/hicolor.
# Needs: librsvg2-bin.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
id=org.tessavo.Tessavo
icons="$root/packaging/linux/icons/hicolor"

mkdir -p "$icons/scalable/apps"
python3 "$here/art/app_icon.py" "$icons/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$icons/${size}x${size}/apps"
    rsvg-convert --format=png -w "$size" -h "$size" -o "$icons/${size}x${size}/apps/$id.png" \
        "$icons/scalable/apps/$id.svg"
done
echo "icons: $(find "$icons" -type f | wc -l) files under ${icons#"$root"/}"
