/*
 * Pins down the carousel's layout rules with fixed numbers: where a card stands for a given page,
 * how it turns, shows and stacks, and how a requested page is limited. placeCard and
 * clampPageRequest are called directly with plain values, so no engine or scene is needed. Page
 * and card numbers run from 0 to 25.
 */
#include "scenes/CarouselPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The page comes first here, while placeCard takes the card's index first.
struct PlaceCase {
    int page;
    int index;
    float x;
    float turn;
};

TEST(CarouselPlacementTest, SideCardsStandAtTheirSpacingAndTurnAwayMoreWithEachStep) {
    // Up to five steps away the rows fit x = 130 + spacing * steps and a turn of 80 + 6 * steps,
    // with opposite signs. Card 13 on page 10 is 3 steps away: 130 + 3 * 80 = 370 and 80 + 18 =
    // 98. Card 0 on page 3 uses a spacing of 90, hence 130 + 3 * 90 = 400.
    const PlaceCase cases[] = {
        {10, 11, 210, -86},
        {10, 12, 290, -92},
        {10, 13, 370, -98},
        {10, 14, 450, -104},
        {10, 9, -210, 86},
        {10, 8, -290, 92},
        {10, 7, -370, 98},
        {10, 6, -450, 104},
        // Near the start the short side spreads wider: 110 apart with page 1.
        {1, 0, -240, 86},
        {1, 2, 210, -86},
        {0, 1, 210, -86},
        {3, 0, -400, 98},
        // Near the end likewise: 120 apart with page 24.
        {24, 25, 250, -86},
        {24, 23, -210, 86},
        {25, 24, -210, 86},
        {21, 25, 490, -104},
        // More than five steps away the cards stand edge on.
        {10, 16, 610, -90},
        {10, 4, -610, 90},
        {10, 15, 530, -110},
    };
    for (const PlaceCase& c : cases) {
        const std::string row = "page " + std::to_string(c.page) + ", card " + std::to_string(c.index);
        const CardPlacement place = placeCard(c.index, c.page);
        EXPECT_FLOAT_EQ(place.x, c.x) << row;
        EXPECT_FLOAT_EQ(place.turnY, c.turn) << row;
        EXPECT_FLOAT_EQ(place.scale, 0.8f) << row;
        EXPECT_FALSE(place.focused) << row;
    }
}

TEST(CarouselPlacementTest, TheFocusedCardStandsFlatInTheMiddleAtFullSizeAndOnTop) {
    const CardPlacement place = placeCard(7, 7);
    EXPECT_TRUE(place.focused);
    EXPECT_FLOAT_EQ(place.x, 0.0f);
    EXPECT_FLOAT_EQ(place.turnY, 0.0f);
    EXPECT_FLOAT_EQ(place.scale, 1.0f);
    EXPECT_EQ(place.opacity, 255);
    EXPECT_EQ(place.zOrder, 0);
    // The order is minus the number of steps on either side, so nearer cards cover farther ones: 9
    // is 2 steps from 7, and 4 is 3 steps.
    EXPECT_EQ(placeCard(9, 7).zOrder, -2);
    EXPECT_EQ(placeCard(4, 7).zOrder, -3);
}

TEST(CarouselPlacementTest, CardsUpToFourStepsAwayShowAndFartherOnesFade) {
    EXPECT_EQ(placeCard(14, 10).opacity, 255);
    EXPECT_EQ(placeCard(6, 10).opacity, 255);
    // Card 15 is 5 steps from page 10, one more than the 4 that still show.
    EXPECT_EQ(placeCard(15, 10).opacity, 0);
    EXPECT_EQ(placeCard(5, 10).opacity, 0);
}

struct RequestCase {
    int asked;
    int page;
    bool left;
    bool right;
};

// Standing on the first or last page leaves both arrows on: asking for 25 gives page 25 with the
// right arrow enabled. Only asking for 26 turns it off, with the page held at 25.
TEST(CarouselPlacementTest, AnArrowIsDisabledOnlyByARequestBeyondItsEnd) {
    const RequestCase cases[] = {
        {-1, 0, false, true}, {0, 0, true, true},    {1, 1, true, true},    {12, 12, true, true},
        {25, 25, true, true}, {26, 25, true, false}, {40, 25, true, false}, {-7, 0, false, true},
    };
    for (const RequestCase& c : cases) {
        const PageRequest request = clampPageRequest(c.asked);
        EXPECT_EQ(request.page, c.page) << "asked " << c.asked;
        EXPECT_EQ(request.leftEnabled, c.left) << "asked " << c.asked;
        EXPECT_EQ(request.rightEnabled, c.right) << "asked " << c.asked;
    }
}

} // namespace
