/*
 * Checks one event of a chart: its main and accompaniment cells, the moment count of each part,
 * and the flags for emptiness and same-time cells. Setting a part's cells also sets its count, and
 * a count can then be overridden by hand until the next cell setter runs. Both flags follow the
 * main part alone. The last test checks that copies carry everything and share nothing.
 */
#include "data/SoundOrganization.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

SoundCell cell(int degree, bool sameTime = false) { return SoundCell(sameTime, PianoKeySound(degree, 0, false)); }

static_assert(std::is_copy_constructible_v<SoundOrganization>);
// std::vector moves its elements on growth only if that cannot throw; otherwise it would copy each
// event with both its cell lists.
static_assert(std::is_nothrow_move_constructible_v<SoundOrganization>);

TEST(SoundOrganizationTest, ADefaultEventIsEmptyWithoutSameTimeCellsAndCountsZero) {
    const SoundOrganization event;
    EXPECT_TRUE(event.isEmpty());
    EXPECT_FALSE(event.getHaveSameTime());
    EXPECT_EQ(event.getMeanSoundNumber(), 0);
    EXPECT_EQ(event.getAssistSoundNumber(), 0);
    EXPECT_TRUE(event.getMeanSoundCells().empty());
    EXPECT_TRUE(event.getAssistSoundCells().empty());
}

TEST(SoundOrganizationTest, SettingCellsCountsMomentsAndJudgesEmptinessAndSameTime) {
    // A moment is a cell without the same-time flag: 1, &3, 5 gives 2, and a lone same-time rest
    // gives 0. Rests keep the event empty, while the flag for same-time cells is set even by a
    // rest.
    const struct {
        const char* label;
        std::vector<SoundCell> mean;
        int moments;
        bool empty;
        bool sameTime;
    } cases[] = {
        {"1, 3 with 1, 5", {cell(1), cell(3, true), cell(5)}, 2, false, true},
        {"two rests", {cell(0), cell(0)}, 2, true, false},
        {"a lone degree 8", {cell(8)}, 1, false, false},
        {"a same-time rest", {cell(0, true)}, 0, true, true},
        {"no cells", {}, 0, true, false},
    };
    for (const auto& c : cases) {
        SoundOrganization event;
        event.setMeanSoundCells(c.mean);
        EXPECT_EQ(event.getMeanSoundNumber(), c.moments) << c.label;
        EXPECT_EQ(event.isEmpty(), c.empty) << c.label;
        EXPECT_EQ(event.getHaveSameTime(), c.sameTime) << c.label;
        EXPECT_EQ(event.getMeanSoundCells(), c.mean) << c.label;
    }
}

TEST(SoundOrganizationTest, ADegreeEightEventIsNotEmptyThoughItsCellIs) {
    SoundOrganization event;
    event.setMeanSoundCells({cell(8)});
    // The event and the cell judge degree 8 differently: the event takes it as a sound, the cell
    // accepts just 1 to 7. Testing each cell is therefore no substitute for asking the event.
    EXPECT_FALSE(event.isEmpty());
    EXPECT_TRUE(event.getMeanSoundCells()[0].isEmpty());
}

TEST(SoundOrganizationTest, AccompanimentCellsAreCountedSeparatelyAndDoNotMakeTheEventSound) {
    SoundOrganization event;
    // Four cells but three moments, as &5 joins the 1 before it. That same-time cell does not set
    // the event's flag.
    event.setAssistSoundCells({cell(1), cell(5, true), cell(3), cell(1)});
    EXPECT_EQ(event.getAssistSoundNumber(), 3);
    EXPECT_EQ(event.getMeanSoundNumber(), 0);
    EXPECT_TRUE(event.isEmpty());
    EXPECT_FALSE(event.getHaveSameTime());
}

TEST(SoundOrganizationTest, SettingACountLeavesTheCellsAndTheNextCellSetterRecounts) {
    const std::vector<SoundCell> cells = {cell(1), cell(2), cell(3, true)};
    SoundOrganization event;
    event.setMeanSoundCells(cells);
    event.setAssistSoundCells(cells);

    event.setMeanSoundNumber(0);
    event.setAssistSoundNumber(7);
    EXPECT_EQ(event.getMeanSoundNumber(), 0);
    EXPECT_EQ(event.getAssistSoundNumber(), 7);
    EXPECT_EQ(event.getMeanSoundCells(), cells);
    EXPECT_EQ(event.getAssistSoundCells(), cells);

    // Setting the very same cells still recounts: three cells, one of them same-time, give 2 and
    // replace the 0 and the 7.
    event.setMeanSoundCells(cells);
    event.setAssistSoundCells(cells);
    EXPECT_EQ(event.getMeanSoundNumber(), 2);
    EXPECT_EQ(event.getAssistSoundNumber(), 2);
}

TEST(SoundOrganizationTest, ACopyIsIndependentOfItsOriginal) {
    SoundOrganization original;
    original.setMeanSoundCells({cell(1), cell(2)});
    original.setAssistSoundCells({cell(5)});
    original.setAssistSoundNumber(4);

    SoundOrganization copy = original;
    EXPECT_EQ(copy, original);
    // The count of 4 was set by hand; a copy that recounted its single accompaniment cell would
    // give 1.
    EXPECT_EQ(copy.getAssistSoundNumber(), 4);

    // Changes cells in one part and a count in the other, so shared storage of either kind would
    // show in the original.
    copy.setMeanSoundCells({cell(7, true)});
    copy.setAssistSoundNumber(1);
    EXPECT_EQ(original.getMeanSoundCells().size(), 2u);
    EXPECT_EQ(original.getMeanSoundNumber(), 2);
    EXPECT_EQ(original.getAssistSoundNumber(), 4);

    SoundOrganization assigned;
    // Assignment to an existing event is a separate operation from the copy construction above and
    // needs its own check.
    assigned = original;
    EXPECT_EQ(assigned, original);
}

} // namespace
