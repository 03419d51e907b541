/*
 * Checks a single cell, which holds a pitch and a same-time flag in limited ranges. The tests
 * cover the default value, which degrees count as empty, that writing one field leaves the others
 * alone, and what happens to values that do not fit.
 */
#include "data/SoundCell.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundCellTest, ADefaultCellIsAnEmptyRestThatIsNotSameTime) {
    const SoundCell cell;
    EXPECT_FALSE(cell.getIsSameTime());
    EXPECT_EQ(cell.getKeySound(), PianoKeySound(0, 0, false));
    EXPECT_TRUE(cell.isEmpty());
}

TEST(SoundCellTest, OnlyDegreesOneToSevenAreNotEmpty) {
    const struct {
        int degree;
        bool empty;
    } cases[] = {{-1, true}, {0, true}, {1, false}, {3, false}, {7, false}, {8, true}, {9, true}};
    for (const auto& c : cases) {
        SoundCell cell;
        // Octave 2 and the sharp are set in each case, so emptiness must depend on the degree
        // alone.
        cell.setKeySound(PianoKeySound(c.degree, 2, true));
        EXPECT_EQ(cell.isEmpty(), c.empty) << "degree " << c.degree;
    }
}

TEST(SoundCellTest, EveryPitchAChartCanWriteKeepsEachOfItsFieldsWhateverTheOthersHold) {
    for (int degree = 0; degree <= 9; ++degree) {
        for (int octave = -2; octave <= 2; ++octave) {
            for (const bool sharp : {false, true}) {
                for (const bool sameTime : {false, true}) {
                    const PianoKeySound pitch(degree, octave, sharp);
                    SoundCell cell(sameTime, pitch);
                    EXPECT_EQ(cell.getKeySound(), pitch) << degree << " " << octave << " " << sharp << " " << sameTime;
                    EXPECT_EQ(cell.getIsSameTime(), sameTime);
                    cell.setIsSameTime(!sameTime);
                    EXPECT_EQ(cell.getKeySound(), pitch);
                    // 7 - degree % 8 stays within 0 to 7 and differs from each degree tested: 9
                    // becomes 6.
                    cell.setKeySound(PianoKeySound(7 - degree % 8, -octave, !sharp));
                    EXPECT_EQ(cell.getIsSameTime(), !sameTime);
                }
            }
        }
    }
}

TEST(SoundCellTest, APitchBeyondTheStoredRangeKeepsTheNearestEndAndStaysEmpty) {
    SoundCell cell(false, PianoKeySound(40, -20, false));
    // Values stop at the ends of -16 to 15 and -8 to 7 instead of wrapping. Wrapping would be
    // harmful: a degree of 33 would turn into 1, a real pitch.
    EXPECT_EQ(cell.getKeySound(), PianoKeySound(15, -8, false));
    EXPECT_TRUE(cell.isEmpty());
    cell.setKeySound(PianoKeySound(-40, 20, true));
    EXPECT_EQ(cell.getKeySound(), PianoKeySound(-16, 7, true));
    EXPECT_TRUE(cell.isEmpty());
}

} // namespace
