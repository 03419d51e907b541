#pragma once

#include "data/PianoKeySound.h"

// One sounded pitch inside a chart event.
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
    bool isSameTime_ = false; // sounds with the cell before it ("&" in a chart)
    PianoKeySound keySound_;  // default: the rest
};
