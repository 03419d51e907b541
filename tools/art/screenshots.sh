#!/usr/bin/env bash
# Screenshots of the art in the running game: tessavo-sim replays the input
# scripts beside this file and writes docs/screenshots/art-*.png.
# Usage: bash tools/art/screenshots.sh PATH/TO/tessavo-sim
set -euo pipefail
sim="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/docs/screenshots"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Loading, home, its settings menu, the song carousel and both dialogs.
"$sim" run --frames 970 --resources "$root/Resources" --input "$here/screenshots/menus.jsonl" \
    --screenshot-at 20:"$out/art-loading.png" \
    --screenshot-at 300:"$out/art-home.png" \
    --screenshot-at 400:"$out/art-home-settings.png" \
    --screenshot-at 690:"$out/art-level-select.png" \
    --screenshot-at 780:"$out/art-level-info-dialog.png" \
    --screenshot-at 960:"$out/art-unlock-dialog.png"

# The tutorial's three pages show real notes: tap (dark, lit, hit), slide, link.
"$sim" run --frames 1190 --resources "$root/Resources" --input "$here/screenshots/tutorial.jsonl" \
    --screenshot-at 490:"$out/art-notes-tap.png" \
    --screenshot-at 730:"$out/art-notes-slide.png" \
    --screenshot-at 1178:"$out/art-notes-link.png"
