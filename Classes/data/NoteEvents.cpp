/*
 * Packs notes into one cell array, each note keeping two offsets and two counts supplied by the
 * caller. beginNote opens a note, the add calls extend the newest one, and at() copies a note's
 * two slices back out.
 */
#include "data/NoteEvents.h"

std::size_t NoteEvents::size() const { return notes_.size(); }

bool NoteEvents::empty() const { return notes_.empty(); }

SoundOrganization NoteEvents::at(std::size_t note) const {
    const Note& n = notes_[note];
    // A note ends where the next one's main cells begin; the last ends with the array.
    const std::size_t end = note + 1 < notes_.size() ? notes_[note + 1].mean : cells_.size();
    const auto first = cells_.begin();
    SoundOrganization value;
    value.setMeanSoundCells({first + n.mean, first + n.assist});
    value.setAssistSoundCells({first + n.assist, first + static_cast<std::ptrdiff_t>(end)});
    value.setMeanSoundNumber(n.meanSoundNumber);
    value.setAssistSoundNumber(n.assistSoundNumber);
    return value;
}

void NoteEvents::beginNote(int meanSoundNumber, int assistSoundNumber) {
    const auto first = static_cast<std::uint32_t>(cells_.size());
    notes_.push_back({first, first, meanSoundNumber, assistSoundNumber});
}

// Pushes the newest note's accompaniment start past the added cell, so beginNote must have run
// first.
void NoteEvents::addMeanCell(SoundCell cell) {
    cells_.push_back(cell);
    ++notes_.back().assist;
}

void NoteEvents::addAssistCell(SoundCell cell) { cells_.push_back(cell); }

// Changes the count alone; the note's cells and offsets stay as they are.
void NoteEvents::setLastMeanSoundNumber(int number) { notes_.back().meanSoundNumber = number; }

void NoteEvents::append(const SoundOrganization& note) {
    beginNote(note.getMeanSoundNumber(), note.getAssistSoundNumber());
    for (const SoundCell& cell : note.getMeanSoundCells()) addMeanCell(cell);
    for (const SoundCell& cell : note.getAssistSoundCells()) addAssistCell(cell);
}
