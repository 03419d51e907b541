#!/usr/bin/env bash
# Regenerates the 60 piano recordings (Resources/res/pianoEffect) and the four
# result jingles (Resources/res/music) from Debian's General MIDI soundfont.
# Usage: bash tools/make_recordings.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2
notes_out="$root/Resources/res/pianoEffect"
music_out="$root/Resources/res/music"

missing=()
command -v fluidsynth >/dev/null || missing+=(fluidsynth)
command -v lame >/dev/null || missing+=(lame)
[[ -f "$soundfont" ]] || missing+=(fluid-soundfont-gm)
# pyenv and venv interpreters often lack numpy; Debian's own one has it.
python=""
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c "import numpy" 2>/dev/null; then python="$candidate"; break; fi
done
[[ -n "$python" ]] || missing+=(python3-numpy)
if (( ${#missing[@]} )); then
    echo "missing tools; install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$python" "$here/recordings.py" score "$work"
# Reverb on (only the jingle channels send to it), chorus off, float output so
# chords never clip before they are normalised.
fluidsynth -n -i -q -R 1 -C 0 -g 1.0 -r 44100 -T raw -O float \
    -F "$work/render.f32" "$soundfont" "$work/score.mid" >/dev/null
"$python" "$here/recordings.py" cut "$work"

mkdir -p "$notes_out" "$music_out"
jobs_max="$(nproc 2>/dev/null || echo 4)"
# lame keeps its gapless header by default: the decoder skips the encoder
# delay, so every recording starts on its first sample.
encode() {
    while (( $(jobs -rp | wc -l) >= jobs_max )); do wait -n; done
    lame --silent -q 2 -b "$3" -m "$4" --resample 44.1 "$1" "$2" &
}
for wav in "$work"/notes/*.wav; do
    encode "$wav" "$notes_out/$(basename "$wav" .wav).mp3" 96 m
done
for wav in "$work"/music/*.wav; do
    encode "$wav" "$music_out/$(basename "$wav" .wav).mp3" 128 j
done
wait

count="$(ls "$work"/notes/*.wav "$work"/music/*.wav | wc -l)"
echo "wrote $count files: $(du -ch "$notes_out"/*.mp3 | tail -1 | cut -f1) of piano notes," \
     "$(du -ch "$music_out"/end_*.mp3 | tail -1 | cut -f1) of jingles"
