#!/usr/bin/env python3
"""Score and cut for make_recordings.sh.

  recordings.py score WORK   writes WORK/score.mid and WORK/plan.json
  recordings.py cut WORK     reads WORK/render.f32 (fluidsynth's raw stereo
                             float32 render of score.mid) and writes one
                             16-bit WAV per sound into WORK/notes and WORK/music
"""

import json
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
MS_PER_TICK = 1  # 480 ticks per quarter at 480 000 us per quarter

# Every sound gets a slot long enough for its release and reverb tail to die
# before the next one starts, so the render can be cut at slot boundaries.
NOTE_SLOT_MS = 3000
JINGLE_SLOT_MS = 4500

DEGREE_SEMITONES = {1: 0, 2: 2, 3: 4, 4: 5, 5: 7, 6: 9, 7: 11}
OCTAVE_MARKS = {-2: "=", -1: "-", 0: "", 1: ",", 2: ";"}

PIANO_CHANNEL = 0
PIANO_VELOCITY = 96

TARGET_LOUDNESS_DB = -16.0  # K-weighted RMS of the loudest 300 ms
PEAK_CAP_DB = -2.0  # below -1 dBFS with room for the encoder's overshoot
WINDOW_S = 0.3
ONSET_FRACTION = 1e-3  # of the sound's peak: the first audible sample
FADE_IN_SAMPLES = 16
FADE_OUT_S = 0.25


def note_name(degree, octave, sharp):
    return f"{degree}{OCTAVE_MARKS[octave]}{'#' if sharp else ''}"


def piano_notes():
    for octave in range(-2, 3):
        for degree in range(1, 8):
            for sharp in (False, True):
                if sharp and degree in (3, 7):
                    continue
                key = 60 + 12 * octave + DEGREE_SEMITONES[degree] + int(sharp)
                yield note_name(degree, octave, sharp), key


def decay_stretch(key):
    """SF2 decay-time offset for the channel, in NRPN steps (2 timecents each).

    This soundfont's top octaves fade within a few hundred ms even with the
    key held; a longer volume-envelope decay keeps them ringing to the end.
    """
    return max(0, min(1200, (key - 79) * 75))


def nrpn_decay(channel, steps):
    value = 8192 + steps
    return [bytes([0xB0 | channel, 99, 120]), bytes([0xB0 | channel, 98, 36]),
            bytes([0xB0 | channel, 6, value >> 7]), bytes([0xB0 | channel, 38, value & 0x7F])]


def note_length_s(key):
    # Low strings ring long; the top of this piano decays fast, so its files
    # are shorter but never under 0.7 s (the key is held for the whole file).
    low, high = 36, 95
    t = (key - low) / (high - low)
    return round(2.4 - t * (2.4 - 1.1), 3)


# Jingles: (channel, GM program, reverb send, [(start ms, key, length ms, velocity)]).
def arpeggio(keys, step_ms, length_ms, velocity, start_ms=0):
    return [(start_ms + i * step_ms, k, length_ms, velocity) for i, k in enumerate(keys)]


JINGLES = {
    # Celesta sparkle: a quick run up a C major arpeggio, top note rings.
    "end_award_notes": [
        (1, 8, 60, arpeggio([84, 88, 91, 96, 100, 103, 108], 55, 700, 100)),
        (2, 9, 60, arpeggio([96, 100, 103, 108], 110, 600, 80, start_ms=220)),
    ],
    # A stamped chord: piano and brass section together, short and loud.
    "end_grade_appear": [
        (3, 0, 40, [(0, k, 900, 120) for k in (36, 48, 55, 60, 64, 67, 72)]),
        (4, 61, 40, [(0, k, 450, 115) for k in (48, 55, 60, 64, 67)]),
    ],
    # Brass fanfare: three pick-ups and a held major chord.
    "end_new_record": [
        (5, 56, 50, [(0, 67, 110, 110), (130, 67, 110, 110), (260, 67, 110, 110),
                     (390, 72, 950, 120)]),
        (6, 61, 50, [(390, k, 950, 110) for k in (48, 55, 60, 64, 67)]),
    ],
    # Bright rising pentatonic figure landing on a chord.
    "end_score_appear": [
        (7, 11, 50, arpeggio([72, 74, 76, 79, 81, 84], 70, 500, 100)
         + [(420, k, 800, 105) for k in (84, 88, 91)]),
        (8, 1, 40, arpeggio([60, 64, 67, 72], 70, 600, 80)),
    ],
}


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def write_midi(path, events, end_ms):
    """events: (ms, order, bytes); one format-0 track, 1 tick = 1 ms."""
    events = sorted(events, key=lambda e: (e[0], e[1]))
    track = bytearray()
    track += b"\x00\xff\x51\x03" + (480000).to_bytes(3, "big")
    now = 0
    for ms, _, data in events:
        track += vlq(ms // MS_PER_TICK - now) + data
        now = ms // MS_PER_TICK
    # A silent controller at the end keeps fast-render going through the last tail.
    track += vlq(end_ms - now) + bytes([0xB0, 121, 0])
    track += b"\x00\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480)
    Path(path).write_bytes(header + b"MTrk" + struct.pack(">I", len(track)) + track)


def score(work):
    events, plan = [], []

    def setup(channel, program, reverb):
        events.append((0, 0, bytes([0xC0 | channel, program])))
        events.append((0, 0, bytes([0xB0 | channel, 91, reverb])))
        events.append((0, 0, bytes([0xB0 | channel, 93, 0])))

    def note(channel, at_ms, key, length_ms, velocity):
        events.append((at_ms, 2, bytes([0x90 | channel, key, velocity])))
        events.append((at_ms + length_ms, 1, bytes([0x80 | channel, key, 0])))

    setup(PIANO_CHANNEL, 0, 0)
    t = 100
    for name, key in piano_notes():
        length_ms = int(note_length_s(key) * 1000)
        events += [(t - 10, 0, data) for data in nrpn_decay(PIANO_CHANNEL, decay_stretch(key))]
        note(PIANO_CHANNEL, t, key, length_ms - int(FADE_OUT_S * 1000), PIANO_VELOCITY)
        plan.append({"kind": "notes", "name": name, "key": key, "start_ms": t,
                     "length_s": length_ms / 1000})
        t += NOTE_SLOT_MS
    for name, parts in JINGLES.items():
        end = 0
        for channel, program, reverb, notes in parts:
            setup(channel, program, reverb)
            for at, key, length_ms, velocity in notes:
                note(channel, t + at, key, length_ms, velocity)
                end = max(end, at + length_ms)
        plan.append({"kind": "music", "name": name, "start_ms": t,
                     "length_s": min(1.9, end / 1000 + 0.5)})
        t += JINGLE_SLOT_MS
    write_midi(Path(work) / "score.mid", events, t)
    (Path(work) / "plan.json").write_text(json.dumps(plan, indent=1))


def k_weight_power(freqs):
    """|H|^2 of the two-stage loudness pre-filter (high shelf, then high pass)."""
    import numpy as np
    z = np.exp(-1j * 2 * np.pi * freqs / RATE)

    def biquad(b, a):
        return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)

    w0 = 2 * np.pi * 1500 / RATE
    amp = 10 ** (4.0 / 40)
    alpha = np.sin(w0) / (2 * (1 / np.sqrt(2)))
    c, sa = np.cos(w0), 2 * np.sqrt(amp) * alpha
    shelf = biquad(
        [amp * ((amp + 1) + (amp - 1) * c + sa), -2 * amp * ((amp - 1) + (amp + 1) * c),
         amp * ((amp + 1) + (amp - 1) * c - sa)],
        [(amp + 1) - (amp - 1) * c + sa, 2 * ((amp - 1) - (amp + 1) * c),
         (amp + 1) - (amp - 1) * c - sa])
    w0 = 2 * np.pi * 38 / RATE
    alpha, c = np.sin(w0) / (2 * 0.5), np.cos(w0)
    high_pass = biquad([(1 + c) / 2, -(1 + c), (1 + c) / 2], [1 + alpha, -2 * c, 1 - alpha])
    return np.abs(shelf * high_pass) ** 2


def loudness_db(frames):
    """K-weighted RMS of the loudest 300 ms window, channel powers summed."""
    import numpy as np
    n = int(WINDOW_S * RATE)
    weights = k_weight_power(np.fft.rfftfreq(n, 1 / RATE))
    best = 1e-20
    for start in range(0, max(1, len(frames) - n + 1), RATE // 20):
        window = frames[start:start + n]
        if len(window) < n:
            window = np.pad(window, ((0, n - len(window)), (0, 0)))
        spectrum = np.abs(np.fft.rfft(window, axis=0)) ** 2
        spectrum[1:] *= 2
        best = max(best, float((spectrum * weights[:, None]).sum()) / n / n)
    return 10 * np.log10(best)


def cut(work):
    import numpy as np
    work = Path(work)
    plan = json.loads((work / "plan.json").read_text())
    render = np.fromfile(work / "render.f32", dtype="<f4").reshape(-1, 2).astype(np.float64)

    sounds = []
    for item in plan:
        start = int(item["start_ms"] * RATE / 1000)
        span = render[start:start + int((NOTE_SLOT_MS if item["kind"] == "notes"
                                         else JINGLE_SLOT_MS) * RATE / 1000)]
        if item["kind"] == "notes":
            span = span.mean(axis=1, keepdims=True)
        level = np.abs(span).max(axis=1)
        if level.max() <= 0:
            sys.exit(f"{item['name']}: the render is silent")
        onset = int(np.argmax(level > ONSET_FRACTION * level.max()))
        clip = span[onset:onset + int(item["length_s"] * RATE)].copy()
        clip[:FADE_IN_SAMPLES] *= np.linspace(0, 1, FADE_IN_SAMPLES)[:, None]
        fade = int(FADE_OUT_S * RATE)
        clip[-fade:] *= (0.5 + 0.5 * np.cos(np.linspace(0, np.pi, fade)))[:, None]
        sounds.append((item, onset, clip, loudness_db(clip), 20 * np.log10(np.abs(clip).max())))

    # One common level for every sound: the target, or lower if some sound's
    # peak would otherwise pass the cap.
    target = min([TARGET_LOUDNESS_DB] + [lo + PEAK_CAP_DB - pk for _, _, _, lo, pk in sounds])
    for item, onset, clip, lo, pk in sounds:
        clip *= 10 ** ((target - lo) / 20)
        out = work / item["kind"] / f"{item['name']}.wav"
        out.parent.mkdir(exist_ok=True)
        with wave.open(str(out), "wb") as w:
            w.setnchannels(clip.shape[1])
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(np.round(np.clip(clip, -1, 1) * 32767).astype("<i2").tobytes())
    print(f"{len(sounds)} sounds at {target:.1f} dB K-weighted RMS, "
          f"sample peaks <= {PEAK_CAP_DB:.1f} dBFS")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("score", "cut"):
        sys.exit(__doc__)
    {"score": score, "cut": cut}[sys.argv[1]](sys.argv[2])
