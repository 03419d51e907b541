/*
 * Pins down the arithmetic of the rolling score display and the zero padding of its label. The
 * expected values fit a step of four times the gap per second, cut to whole points, at least one
 * point long and stopped at the score. One test repeats the step until the display catches up, and
 * a table checks single steps at the edges.
 */
#include "scenes/RollingScore.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(RollingScoreTest, AGainOf300ReachesTheScoreWithinAQuarterSecondWithoutPassingIt) {
    int shown = 0;
    int frames = 0;
    // A step is 300 * 4 / 60 = 20 points, so 15 frames suffice; the limit of 100 ends the loop if
    // the display ever stalls.
    while (shown != 300 && frames < 100) {
        shown = rollDisplayedScore(shown, 300, 300, kFrame);
        EXPECT_LE(shown, 300);
        ++frames;
    }
    EXPECT_EQ(shown, 300);
    EXPECT_LE(frames, 16);
}

struct RollCase {
    const char* name;
    int displayed;
    int score;
    int gap;
    float dt;
    int expected;
};

class RollingStepTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollingStepTest, StepsOnce) {
    const RollCase& c = GetParam();
    EXPECT_EQ(rollDisplayedScore(c.displayed, c.score, c.gap, c.dt), c.expected);
}

// A gap of 2 gives 2 * 4 / 60 = 0.13, which truncates to 0, yet one point is still expected, or
// the display would never arrive. From 290 a step of 20 would reach 310 and is held at 300.
INSTANTIATE_TEST_SUITE_P(Cases, RollingStepTest,
                         ::testing::Values(RollCase{"CaughtUpStaysPut", 500, 500, 300, kFrame, 500},
                                           RollCase{"StepsFourTimesTheGapPerSecond", 0, 300, 300, 0.25f, 300},
                                           RollCase{"StepsTruncatedTowardZero", 0, 300, 300, kFrame, 20},
                                           RollCase{"ASmallGapStillMovesOnePoint", 0, 2, 2, kFrame, 1},
                                           RollCase{"AStepBeyondTheScoreLandsOnIt", 290, 300, 300, kFrame, 300},
                                           RollCase{"ADisplayAboveTheScoreComesDown", 10, 5, -5, kFrame, 9},
                                           RollCase{"ANegativeDisplayIsLiftedToZero", -5, -3, 0, kFrame, 0}),
                         [](const ::testing::TestParamInfo<RollCase>& param) { return std::string(param.param.name); });

TEST(RollingScoreTest, TheLabelShowsSixZeroPaddedDigitsOrMore) {
    EXPECT_EQ(formatScore(345), "000345");
    EXPECT_EQ(formatScore(0), "000000");
    EXPECT_EQ(formatScore(1234567), "1234567");
}

} // namespace
