#pragma once

#include "data/PianoKeySound.h"

#include <cstdint>

// One sounded pitch inside a chart event. Two bytes, as a song holds
// thousands of them: a degree from -16 to 15 and an octave from -8 to 7 are
// kept (a chart writes degrees 0 to 9 and octaves -2 to 2); a pitch beyond
// that is stored at the nearest end of the range.
class SoundCell {
public:
    SoundCell() = default;
    SoundCell(bool isSameTime, PianoKeySound keySound);

    void setKeySound(PianoKeySound keySound);
    PianoKeySound getKeySound() const;
    void setIsSameTime(bool isSameTime);
    bool getIsSameTime() const;

    // True when the pitch names no playable degree (below 1 or above 7), so
    // a rest, but also the tutorial's degree 8.
    bool isEmpty() const;

    friend bool operator==(const SoundCell&, const SoundCell&) = default;

private:
    // Bits 0-4 the degree + 16, 5-8 the octave + 8, 9 sharp, 10 same-time
    // ("&" in a chart: sounds with the cell before it). All zero bits would be
    // degree -16, so the default below is the rest (degree 0, octave 0).
    std::uint16_t bits_ = kRestBits;

    static constexpr std::uint16_t kRestBits = 16u | (8u << 5);
};

static_assert(sizeof(SoundCell) == 2);
