#pragma once

// One piano pitch in numbered notation. A plain value; the fields are read and
// written directly.
struct PianoKeySound {
    PianoKeySound() = default;
    PianoKeySound(int degreeValue, int octaveValue, bool sharp)
        : degree(degreeValue), octave(octaveValue), isSharp(sharp) {}

    int degree = 0;       // 1 (do) to 7 (ti); 0 is a rest; 8 sounds nothing (tutorial)
    int octave = 0;       // -2 to +2, relative to the middle octave
    bool isSharp = false; // raised by a semitone

    friend bool operator==(const PianoKeySound&, const PianoKeySound&) = default;
};
