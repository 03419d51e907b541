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
        cell.setKeySound(PianoKeySound(c.degree, 2, true));
        EXPECT_EQ(cell.isEmpty(), c.empty) << "degree " << c.degree;
    }
}

} // namespace
