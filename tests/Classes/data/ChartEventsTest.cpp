/*
 * Builds small charts cell by cell and checks that each event reads back with the cells it was
 * given. chartOf opens an event, adds its main cells and then its accompaniment cells, and the
 * tests read the result by index, as a vector and through equality. A SoundOrganization filled
 * through its own setters serves as the reference for counts and whole events.
 */
#include "data/ChartEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SoundCell cell(int degree, bool sameTime = false) { return SoundCell(sameTime, PianoKeySound(degree, 0, false)); }

std::vector<SoundCell> list(ChartEvents::Cells cells) { return {cells.begin(), cells.end()}; }

struct Event {
    std::vector<SoundCell> mean;
    std::vector<SoundCell> assist;
};

ChartEvents chartOf(const std::vector<Event>& events) {
    ChartEvents chart;
    for (const Event& e : events) {
        // beginEvent is needed even for an event without cells: the third entry of kEvents adds
        // nothing after it, yet must still count in size().
        chart.beginEvent();
        for (const SoundCell& c : e.mean) chart.addMeanCell(c);
        for (const SoundCell& c : e.assist) chart.addAssistCell(c);
    }
    return chart;
}

// Empty parts at the start, the middle and the end: each event's cells must
// stay its own whatever its neighbours hold.
const std::vector<Event> kEvents = {
    {{}, {cell(1), cell(5, true)}},
    {{cell(3), cell(5, true), cell(7)}, {}},
    {{}, {}},
    {{cell(2)}, {cell(6), cell(1, true), cell(4)}},
    {{cell(0)}, {}},
};

TEST(ChartEventsTest, ANewChartHasNoEvents) {
    const ChartEvents chart;
    EXPECT_TRUE(chart.empty());
    EXPECT_EQ(chart.size(), 0u);
    EXPECT_TRUE(chart.toVector().empty());
}

TEST(ChartEventsTest, EachEventKeepsItsOwnMainAndAccompanimentCellsAndCountsItsMoments) {
    const ChartEvents chart = chartOf(kEvents);
    ASSERT_EQ(chart.size(), kEvents.size());
    for (std::size_t i = 0; i < kEvents.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        SoundOrganization expected;
        expected.setMeanSoundCells(kEvents[i].mean);
        expected.setAssistSoundCells(kEvents[i].assist);
        EXPECT_EQ(list(chart.getMeanSoundCells(i)), kEvents[i].mean);
        EXPECT_EQ(list(chart.getAssistSoundCells(i)), kEvents[i].assist);
        // The number counts moments, not cells: event 1 has the main cells 3, &5 and 7, which is
        // three cells but two moments.
        EXPECT_EQ(chart.getMeanSoundNumber(i), expected.getMeanSoundNumber());
        EXPECT_EQ(chart.getAssistSoundNumber(i), expected.getAssistSoundNumber());
        EXPECT_EQ(chart.at(i), expected);
        EXPECT_EQ(chart.toVector()[i], expected);
    }
}

TEST(ChartEventsTest, ChartsAreEqualOnlyWithTheSameCellsInTheSameParts) {
    const ChartEvents chart = chartOf(kEvents);
    EXPECT_EQ(chartOf(kEvents), chart);
    // The same cells in the same order, the border between the parts moved.
    EXPECT_NE(chartOf({{{cell(1)}, {cell(2)}}}), chartOf({{{cell(1), cell(2)}, {}}}));
    // Here the border between events moves: cell 2 is accompaniment in both charts, but belongs to
    // event 1 on the left and to event 0 on the right.
    EXPECT_NE(chartOf({{{cell(1)}, {}}, {{}, {cell(2)}}}), chartOf({{{cell(1)}, {cell(2)}}, {{}, {}}}));
    ChartEvents cleared = chart;
    cleared.clear();
    EXPECT_EQ(cleared, ChartEvents());
    // Borders left over from the five cleared events would break the comparison below.
    cleared.beginEvent();
    cleared.addMeanCell(cell(4));
    EXPECT_EQ(cleared, chartOf({{{cell(4)}, {}}}));
}

} // namespace
