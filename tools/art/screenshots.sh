#!/usr/bin/env bash
# Screenshots of the running game: tessavo-sim replays the input scripts
# beside this file for docs/screenshots/art-*.png, and plays songs for the
# README's other pictures.
# Usage: bash tools/art/screenshots.sh PATH/TO/tessavo-sim
set -euo pipefail
sim="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/docs/screenshots"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Loading, home, its settings menu, the song carousel and both dialogs.
"$sim" run --frames 970 --resources "$root/Resources" --seed 1 --input "$here/screenshots/menus.jsonl" \
    --screenshot-at 20:"$out/art-loading.png" \
    --screenshot-at 300:"$out/art-home.png" \
    --screenshot-at 400:"$out/art-home-settings.png" \
    --screenshot-at 690:"$out/art-level-select.png" \
    --screenshot-at 780:"$out/art-level-info-dialog.png" \
    --screenshot-at 960:"$out/art-unlock-dialog.png"

# The tutorial's three pages show real notes: tap (dark, lit, hit), slide, link.
# A slide's arrow and a chain's shape are random: every run here has a fixed
# seed, so the pictures are the same on every run.
"$sim" run --frames 1190 --resources "$root/Resources" --seed 1 --input "$here/screenshots/tutorial.jsonl" \
    --screenshot-at 490:"$out/art-notes-tap.png" \
    --screenshot-at 730:"$out/art-notes-slide.png" \
    --screenshot-at 1178:"$out/art-notes-link.png"

# The README's pictures of play: the autoplay bot plays with a fixed seed, and
# each picture's frame is read from a trace of the same run, so they follow
# any change of timing. Every clock of a headless run is its frame clock, so
# the results picture shows the finished count.
trace="$(mktemp)"
trap 'rm -f "$trace" "$trace.input"' EXIT
# The frame of the first trace line that matches.
frame_of() { grep -m1 -E "$1" "$trace" | sed -E 's/^\{"frame":([0-9]+).*/\1/'; }
play() { "$sim" run --resources "$root/Resources" --seed 1 --autoplay --play-level "$@"; }

"$sim" run --frames 200 --resources "$root/Resources" --seed 1 \
    --screenshot-at 20:"$out/loading-scene.png" --screenshot-at 150:"$out/home-scene.png"

# Für Elise with a combo of 37 under way.
play 17 --until-scene End --frames 20000 --trace "$trace" >/dev/null
at=$(( $(frame_of '"ev":"hud".*"combo":37,') + 8 ))
play 17 --frames $(( at + 1 )) --screenshot-at "$at:$out/game-play.png"

# Flight of the Bumblebee: a link chain halfway traced, and the pause menu.
play 22 --until-scene End --frames 20000 --trace "$trace" >/dev/null
at=$(( $(frame_of '"ev":"judge".*"button":2,') + 2 ))
play 22 --frames $(( at + 1 )) --screenshot-at "$at:$out/game-link.png"
pause=$(( $(frame_of '"ev":"hud".*"combo":15,') + 10 ))
printf '{"frame":%d,"key":"back","action":"pressed"}\n{"frame":%d,"key":"back","action":"released"}\n' \
    "$pause" $(( pause + 1 )) >"$trace.input"
play 22 --input "$trace.input" --frames $(( pause + 62 )) --screenshot-at $(( pause + 60 )):"$out/pause-menu.png"

# Twinkle, Twinkle, Little Star's results, ten seconds in.
play 3 --until-scene End --frames 20000 --trace "$trace" >/dev/null
at=$(( $(frame_of '"ev":"scene","scene":"End"') + 600 ))
play 3 --frames $(( at + 1 )) --screenshot-at "$at:$out/results.png"
