/*
 * Checks how arrangeNoteEvents() cuts a chart's events into single notes. A case is written in a
 * small text notation: cells() and event() parse it, chartOf() feeds the cells into a ChartEvents,
 * and text() turns the resulting cells back into the notation for comparison. Cells marked "&"
 * form notes of their own that sound with the note before, and accompaniment is shared out among
 * the ordinary cells.
 */
#include "scenes/NoteArrangement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "1 &3 5": degrees, "&" marking a cell that sounds with the one before it.
std::vector<SoundCell> cells(const std::string& text) {
    // Each digit is a cell of its own and the mark holds until the next digit, so "1 &3 5" gives
    // 1, a marked 3 and an unmarked 5. Spaces have no effect.
    std::vector<SoundCell> result;
    bool sameTime = false;
    for (char c : text) {
        if (c == '&') sameTime = true;
        if (c >= '0' && c <= '9') {
            result.emplace_back(sameTime, PianoKeySound(c - '0', 0, false));
            sameTime = false;
        }
    }
    return result;
}

// Reverses cells() for single digits. It writes just the mark and the degree, so a difference in
// the other parts of a key sound would not show in a comparison.
std::string text(const std::vector<SoundCell>& list) {
    std::string result;
    for (const SoundCell& cell : list) {
        if (!result.empty()) result += ' ';
        if (cell.getIsSameTime()) result += '&';
        result += std::to_string(cell.getKeySound().degree);
    }
    return result;
}

SoundOrganization event(const std::string& main, const std::string& assist) {
    SoundOrganization e;
    e.setMeanSoundCells(cells(main));
    e.setAssistSoundCells(cells(assist));
    return e;
}

// beginEvent() has to come before an event's cells, because the add calls name no event. Only
// cells are passed on, so the sound numbers the tests expect come out of the arrangement.
ChartEvents chartOf(const std::vector<SoundOrganization>& events) {
    ChartEvents chart;
    for (const SoundOrganization& e : events) {
        chart.beginEvent();
        for (const SoundCell& cell : e.getMeanSoundCells()) chart.addMeanCell(cell);
        for (const SoundCell& cell : e.getAssistSoundCells()) chart.addAssistCell(cell);
    }
    return chart;
}

struct ExpectedNote {
    std::string main;
    std::string assist;
    // The numbers describe the event and not the note's own cells: "1 2" with "4 5 6 7" gives both
    // notes 2 and 4. Marked cells are not counted, and an ordinary note followed by a marked group
    // gets 0 here while the group carries the event's number.
    int meanSoundNumber;
    int assistSoundNumber;
};

struct ArrangementCase {
    const char* name;
    std::vector<SoundOrganization> chart;
    std::vector<ExpectedNote> notes;
};

class NoteArrangementTest : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(NoteArrangementTest, SplitsEachEventIntoItsNotes) {
    const ArrangementCase& c = GetParam();
    const NoteEvents notes = arrangeNoteEvents(chartOf(c.chart));
    // Has to stop the test on a mismatch, since the loop indexes the expected notes by the actual
    // count.
    ASSERT_EQ(notes.size(), c.notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        const SoundOrganization note = notes.at(i);
        EXPECT_EQ(text(note.getMeanSoundCells()), c.notes[i].main);
        EXPECT_EQ(text(note.getAssistSoundCells()), c.notes[i].assist);
        EXPECT_EQ(note.getMeanSoundNumber(), c.notes[i].meanSoundNumber);
        EXPECT_EQ(note.getAssistSoundNumber(), c.notes[i].assistSoundNumber);
    }
}

// The case names become gtest names through the lambda at the end, so they must be unique and made
// of letters, digits and underscores. In the accompaniment cases each ordinary cell takes one
// moment and the last takes what is left: for "1 2" with "4 5 6 7", 1 gets 4 and 2 gets 5 6 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteArrangementTest,
    ::testing::Values(ArrangementCase{"AOneCellEventStaysOneNote", {event("1", "3")}, {{"1", "3", 1, 1}}},
                      ArrangementCase{"ARunOfSameTimeCellsBecomesOneNoteSoundingWithTheNoteBefore",
                                      {event("1 &3 &5", "")},
                                      {{"1", "", 0, 0}, {"&3 &5", "", 1, 0}}},
                      ArrangementCase{"TheLastOrdinaryCellTakesTheAccompanimentLeft",
                                      {event("1 2", "4 5 6 7")},
                                      {{"1", "4", 2, 4}, {"2", "5 6 7", 2, 4}}},
                      ArrangementCase{"ANoteWithoutAccompanimentLeftGetsNone",
                                      {event("1 2 3", "4 5")},
                                      {{"1", "4", 3, 2}, {"2", "5", 3, 2}, {"3", "", 3, 2}}},
                      ArrangementCase{"SameTimeAccompanimentCellsGoWithTheirMoment",
                                      {event("1 2", "4 &5 6")},
                                      {{"1", "4 &5", 2, 2}, {"2", "6", 2, 2}}},
                      ArrangementCase{"ASameTimeCellAtTheStartOfAnEventSoundsWithThePreviousEventsLastNote",
                                      {event("1", ""), event("&3 5", "")},
                                      {{"1", "", 0, 0}, {"&3", "", 1, 0}, {"5", "", 1, 0}}},
                      ArrangementCase{"AnOrdinaryCellEndsAGroupSoTheNextSameTimeCellStartsANewOne",
                                      {event("1 &2 3 &4", "")},
                                      {{"1", "", 0, 0}, {"&2", "", 2, 0}, {"3", "", 0, 0}, {"&4", "", 2, 0}}},
                      ArrangementCase{"AGroupGrowsAfterTheAccompanimentOfTheNoteBeforeItWithoutTakingAny",
                                      {event("1 &2 &3", "4 5"), event("6", "7")},
                                      {{"1", "4 5", 0, 2}, {"&2 &3", "", 1, 2}, {"6", "7", 1, 1}}},
                      ArrangementCase{"ASameTimeMarkOnTheSongsFirstCellPlaysAsOrdinary",
                                      {event("&1 2", "")},
                                      {{"&1", "", 1, 0}, {"2", "", 1, 0}}},
                      ArrangementCase{"ARestStaysANoteOfItsOwn",
                                      {event("0", ""), event("1", "")},
                                      {{"0", "", 1, 0}, {"1", "", 1, 0}}},
                      ArrangementCase{"AChartWithoutEventsGivesNoNotes", {}, {}}),
    [](const ::testing::TestParamInfo<ArrangementCase>& param) { return std::string(param.param.name); });

} // namespace
