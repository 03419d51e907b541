/*
 * Checks the fixed table of levels: which row a level number finds, which numbers find none, and
 * that the rows are in a sensible order without repeated files. Level numbers start at 1 while
 * rows start at 0, and findLevelData bridges the two. The first test samples a few levels, and the
 * last one walks the whole table.
 */
#include "data/LevelTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LevelTableTest, LevelNumbersReadTheRowBeforeThem) {
    const struct {
        int level;
        const char* chart;
        const char* image;
        int stars;
    } cases[] = {
        {1, "souvenirs_d'enfance.txt", "level_select_image_sd.png", 1},
        {6, "braveheart.txt", "level_select_image_braveheart.png", 1},
        {7, "proud_of_you.txt", "level_select_image_poy.png", 2},
        {8, "annie's_wonder_land.txt", "level_select_image_awl.png", 2},
        {12, "sola-one_night.txt", "level_select_image_sn.png", 3},
        {17, "for_elise.txt", "level_select_image_fe.png", 4},
        {22, "summer.txt", "level_select_image_summer.png", 5},
        {25, "croatian_rhapsody.txt", "level_select_image_cr.png", 5},
    };
    for (const auto& c : cases) {
        const LevelData* row = findLevelData(c.level);
        ASSERT_NE(row, nullptr) << "level " << c.level;
        // Compares addresses, so the result must point into the table itself: level 25 is the row
        // at index 24.
        EXPECT_EQ(row, &levelTable()[static_cast<std::size_t>(c.level - 1)]);
        EXPECT_EQ(row->chartFile, c.chart);
        EXPECT_EQ(row->imageFile, c.image);
        EXPECT_EQ(row->starNumber, c.stars);
    }
}

TEST(LevelTableTest, NumbersOutsideOneToTwentyFiveFindNoRow) {
    for (int level : {-1, 0, 26, 1000}) {
        EXPECT_FALSE(isLevelNumber(level)) << level;
        EXPECT_EQ(findLevelData(level), nullptr) << level;
    }
}

TEST(LevelTableTest, StarsNeverDropAlongTheLevelsAndEveryFileIsDistinct) {
    std::set<std::string> charts, images;
    // Starting at 1 also makes 1 the lowest rating the first row may have.
    int previousStars = 1;
    for (const LevelData& row : levelTable()) {
        EXPECT_GE(row.starNumber, previousStars) << row.chartFile;
        EXPECT_LE(row.starNumber, 5) << row.chartFile;
        previousStars = row.starNumber;
        charts.insert(row.chartFile);
        images.insert(row.imageFile);
    }
    // A repeated name would collapse in its set and leave the size below kLevelCount.
    EXPECT_EQ(charts.size(), static_cast<std::size_t>(kLevelCount));
    EXPECT_EQ(images.size(), static_cast<std::size_t>(kLevelCount));
}

} // namespace
