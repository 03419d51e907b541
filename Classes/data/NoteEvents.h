#pragma once

#include "data/SoundCell.h"
#include "data/SoundOrganization.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A song's note events, compact: what the arrangement makes of a chart and
// the game walks by index. Like ChartEvents, every cell in one array with two
// offsets per note; but each note also keeps two counts of its own, the
// moments of the chart event it came from, which fix its timing and need not
// match its cells.
class NoteEvents {
public:
    std::size_t size() const;
    bool empty() const;

    // Note `note` (below size()) as a value of its own, counts included.
    SoundOrganization at(std::size_t note) const;

    // Building, in order: beginNote(), then the note's main cells, then its
    // accompaniment cells (never a main cell after those).
    void beginNote(int meanSoundNumber, int assistSoundNumber);
    void addMeanCell(SoundCell cell);
    void addAssistCell(SoundCell cell);
    void setLastMeanSoundNumber(int number);
    // One note from a value: its cells and its counts as they stand.
    void append(const SoundOrganization& note);

    friend bool operator==(const NoteEvents&, const NoteEvents&) = default;

private:
    struct Note {
        std::uint32_t mean;   // its first main cell
        std::uint32_t assist; // its first accompaniment cell
        std::int32_t meanSoundNumber;
        std::int32_t assistSoundNumber;
        friend bool operator==(const Note&, const Note&) = default;
    };

    std::vector<SoundCell> cells_;
    std::vector<Note> notes_;
};
