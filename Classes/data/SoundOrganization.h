#pragma once

#include "data/SoundCell.h"

#include <vector>

// One chart event: the main cells the player's touch sounds and the
// accompaniment sounded with them, each with its number of moments (cells that
// do not share the moment of the cell before them).
class SoundOrganization {
public:
    SoundOrganization() = default;
    SoundOrganization(const SoundOrganization&) = default;
    SoundOrganization(SoundOrganization&&) = default;
    SoundOrganization& operator=(const SoundOrganization&) = default;
    SoundOrganization& operator=(SoundOrganization&&) = default;

    // Replaces the main cells and recounts meanSoundNumber from them.
    void setMeanSoundCells(std::vector<SoundCell> cells);
    // Replaces the accompaniment cells and recounts assistSoundNumber from them.
    void setAssistSoundCells(std::vector<SoundCell> cells);
    const std::vector<SoundCell>& getMeanSoundCells() const;
    const std::vector<SoundCell>& getAssistSoundCells() const;

    // Overwrite a count and leave the cells alone; the next cell setter
    // recounts. Note arrangement uses this to share an event between notes.
    void setMeanSoundNumber(int number);
    int getMeanSoundNumber() const;
    void setAssistSoundNumber(int number);
    int getAssistSoundNumber() const;

    // True when no main cell has a degree other than 0 (a rest event). Unlike
    // SoundCell::isEmpty, a degree-8 cell makes the event non-empty.
    bool isEmpty() const;
    // True when at least one main cell shares the moment of the cell before it.
    bool getHaveSameTime() const;

    friend bool operator==(const SoundOrganization&, const SoundOrganization&) = default;

private:
    std::vector<SoundCell> meanSoundCells_;
    std::vector<SoundCell> assistSoundCells_;
    int meanSoundNumber_ = 0;
    int assistSoundNumber_ = 0;
};
