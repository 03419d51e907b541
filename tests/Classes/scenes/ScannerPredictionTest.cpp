/*
 * Checks where the scanner is predicted to be, and which way it heads, after a given number of
 * seconds. The path is treated as a line folded at two edges: the distance travelled plus a fixed
 * lead of 70 is laid along it, and passing an edge turns the direction between 1 (up) and 2
 * (down). A table covers turns, edges and unusual cycles, and a second test compares whole-cycle
 * folding over several heights.
 */
#include "scenes/ScannerPrediction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 720 high field at speed 1: edges 80 and 530, one cycle in 2 s.
constexpr ScannerSweep kSpeedOne{530.0f, 80.0f, 2.0f};

struct PredictionCase {
    const char* name;
    ScannerSweep sweep;
    ValueDirection now;
    float seconds;
    ValueDirection expected;
};

class ScannerPredictionTest : public ::testing::TestWithParam<PredictionCase> {};

TEST_P(ScannerPredictionTest, PredictsHeightAndDirection) {
    const PredictionCase& c = GetParam();
    const ValueDirection got = predictScannerPosition(c.sweep, c.now, c.seconds);
    EXPECT_FLOAT_EQ(got.value, c.expected.value);
    EXPECT_EQ(got.direction, c.expected.direction);
}

// At speed 1 a cycle covers 2 * 450 in 2 s, or 225 in half a second. The first case travels 405 +
// 70 = 475 from 80 to 555, which is 25 past the top, so it folds back to 505 heading down. A cycle
// of zero yields the starting position without even the lead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerPredictionTest,
    ::testing::Values(
        PredictionCase{"FromTheBottomGoingUpItTurnsAtTheTop", kSpeedOne, {80.0f, 1}, 0.9f, {505.0f, 2}},
        PredictionCase{"WithNoTimeOnlyTheLeadIsAdded", kSpeedOne, {300.0f, 1}, 0.0f, {370.0f, 1}},
        PredictionCase{"ADistanceEndingExactlyOnTheTopKeepsHeadingUp", kSpeedOne, {235.0f, 1}, 0.5f, {530.0f, 1}},
        PredictionCase{"ADistanceEndingExactlyOnTheBottomKeepsHeadingDown", kSpeedOne, {150.0f, 2}, 0.0f, {80.0f, 2}},
        PredictionCase{"BeforeTheFirstSweepItMovesDown", kSpeedOne, {80.0f, 0}, 0.0f, {150.0f, 1}},
        PredictionCase{"AFullCycleAndAHalfFoldsBackToHalfACycle", kSpeedOne, {80.0f, 1}, 2.5f, {375.0f, 1}},
        PredictionCase{"ExactlyOneCycleAheadComesBackToTheSamePlace", kSpeedOne, {80.0f, 1}, 2.0f, {150.0f, 1}},
        PredictionCase{
            "ANonPositiveCycleLeavesTheScannerWhereItIs", {530.0f, 80.0f, 0.0f}, {200.0f, 1}, 1.0f, {200.0f, 1}}),
    [](const ::testing::TestParamInfo<PredictionCase>& param) { return std::string(param.param.name); });

TEST(ScannerPredictionFoldTest, APredictionOneCycleAndAHalfAheadEqualsOneHalfAhead) {
    for (float y : {80.0f, 200.0f, 333.3f, 530.0f}) {
        for (int direction : {1, 2}) {
            const ValueDirection folded = predictScannerPosition(kSpeedOne, {y, direction}, 2.5f);
            const ValueDirection plain = predictScannerPosition(kSpeedOne, {y, direction}, 0.5f);
            // Exact equality is fair here: 2.5, 2 and 0.5 have exact binary forms, so removing a
            // whole cycle leaves no rounding error.
            EXPECT_EQ(folded.value, plain.value) << y << " " << direction;
            EXPECT_EQ(folded.direction, plain.direction) << y << " " << direction;
        }
    }
}

} // namespace
