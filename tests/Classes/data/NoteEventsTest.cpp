/*
 * Checks a store of notes that keeps the moment counts it is handed instead of working them out
 * from the cells. Notes enter either whole through append or piece by piece after beginNote, and
 * come back as SoundOrganization values.
 */
#include "data/NoteEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SoundCell cell(int degree, bool sameTime = false) { return SoundCell(sameTime, PianoKeySound(degree, 0, false)); }

SoundOrganization note(std::vector<SoundCell> mean, std::vector<SoundCell> assist, int meanNumber, int assistNumber) {
    SoundOrganization n;
    n.setMeanSoundCells(std::move(mean));
    n.setAssistSoundCells(std::move(assist));
    // The counts must be set after the cells, because each cell setter recounts: one main cell
    // would turn the wanted 3 back into 1.
    n.setMeanSoundNumber(meanNumber);
    n.setAssistSoundNumber(assistNumber);
    return n;
}

TEST(NoteEventsTest, EachNoteComesBackWithItsCellsAndTheCountsItWasGivenNotItsCellsCounts) {
    const std::vector<SoundOrganization> song = {
        note({cell(1)}, {cell(4), cell(5, true)}, 3, 2),
        note({}, {}, 0, 0),
        note({cell(2), cell(3, true)}, {}, 0, 7),
        note({cell(0)}, {cell(6)}, 1, 1),
    };
    NoteEvents notes;
    EXPECT_TRUE(notes.empty());
    for (const SoundOrganization& n : song) notes.append(n);
    ASSERT_EQ(notes.size(), song.size());
    for (std::size_t i = 0; i < song.size(); ++i) EXPECT_EQ(notes.at(i), song[i]) << "note " << i;
}

TEST(NoteEventsTest, TheLastNotesMainCellsAndCountGrowInPlace) {
    NoteEvents notes;
    notes.beginNote(2, 1);
    notes.addMeanCell(cell(1));
    notes.addAssistCell(cell(5));
    // This has to come before the next beginNote, since it changes whichever note is last; called
    // later it would alter note 1.
    notes.setLastMeanSoundNumber(0);
    notes.beginNote(2, 1);
    notes.addMeanCell(cell(3, true));
    // Adding cells leaves the given count alone: both cells are same-time, yet note 1 keeps its 2.
    notes.addMeanCell(cell(4, true));

    EXPECT_EQ(notes.at(0), note({cell(1)}, {cell(5)}, 0, 1));
    EXPECT_EQ(notes.at(1), note({cell(3, true), cell(4, true)}, {}, 2, 1));
}

} // namespace
