/*
 * Checks the player level and price for a song: the level is half the song number, rounded down,
 * and the price is 100 + 24 * (level - 2), so song 13 needs 6 and costs 196.
 */
#include "scenes/UnlockPrice.h"

#include <gtest/gtest.h>

namespace {

struct PriceCase {
    int level;
    int requiredLevel;
    int price;
};

TEST(UnlockPriceTest, SongsOpenInPairsAndEachPairCosts24NotesMore) {
    const PriceCase cases[] = {
        {4, 2, 100},  {5, 2, 100},  {6, 3, 124},   {7, 3, 124},   {10, 5, 172},  {13, 6, 196},
        {15, 7, 220}, {18, 9, 268}, {21, 10, 292}, {22, 11, 316}, {24, 12, 340}, {25, 12, 340},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(unlockPlayerLevel(c.level), c.requiredLevel) << "song " << c.level;
        EXPECT_EQ(unlockPrice(c.level), c.price) << "song " << c.level;
    }
}

} // namespace
