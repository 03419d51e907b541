/*
 * Pins down the text and geometry helpers, mostly with tables of inputs and expected results. The
 * two geometry helpers are also run against each other, one undoing the other. Messages carry the
 * input, so a failing row can be told from the rest.
 */
#include "common/Untility.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

// Each character of `separators` splits on its own, so "a/b|c" breaks at both signs and the mixed
// run in "a|/|b" still counts as one. A run at the end adds no piece, and text made only of
// separators gives a single empty one.
TEST(StrSplitTest, RunsOfSeparatorsCountAsOneAndOnlyALeadingOneGivesAnEmptyPiece) {
    using Pieces = std::vector<std::string>;
    const struct {
        const char* text;
        const char* separators;
        Pieces pieces;
    } cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {",,a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"a,,,", ",", {"a"}},
        {"", ",", {""}},
        {",", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a/b|c", "|/", {"a", "b", "c"}},
        {"a|/|b", "|/", {"a", "b"}},
        {"a b", "", {"a b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrSplit(c.text, c.separators), c.pieces) << "\"" << c.text << "\" at \"" << c.separators << "\"";
    }
}

} // namespace

namespace {

// Directions below the x axis come out negative: (-1, -1) is -135, not 225. Length plays no part,
// as (0, 2) gives a plain 90.
TEST(GeometryTest, AnAngleIsMeasuredCounterClockwiseFromPlusXInDegrees) {
    const struct {
        engine::Vec2 v;
        float degrees;
    } cases[] = {
        {{1.0f, 0.0f}, 0.0f},      {{1.0f, 1.0f}, 45.0f},   {{0.0f, 2.0f}, 90.0f},   {{-1.0f, 1.0f}, 135.0f},
        {{-1.0f, -1.0f}, -135.0f}, {{0.0f, -3.0f}, -90.0f}, {{1.0f, -1.0f}, -45.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(GetAngleForVec2(c.v), c.degrees, 1e-3) << c.v.x << ", " << c.v.y;
    }
}

TEST(GeometryTest, BothUseThreePointOneFourOneFiveNineForPi) {
    // atan2 gives the full-precision pi, which 3.14159 turns into a hair over 180.
    EXPECT_GT(GetAngleForVec2({-1.0f, 0.0f}), 180.0f);
    // At distance 1000 the short pi leaves y at about 0.0025, above the 0.002 bound below; a
    // full-precision pi would leave it nearly 0 and fail.
    const engine::Vec2 v = GetVec2ForAngleAndDistance(180.0f, 1000.0f);
    EXPECT_NEAR(v.x, -1000.0f, 1e-3);
    EXPECT_NEAR(v.y, 1000.0f * std::sin(3.14159f), 1e-4) << "not quite 0";
    EXPECT_GT(v.y, 0.002f);
}

// At 45 degrees both parts are the distance times 0.70711, so 33 gives 23.3345.
TEST(GeometryTest, AnOffsetGoesTheDistanceInTheDirection) {
    const struct {
        float angle;
        float distance;
        engine::Vec2 expected;
    } cases[] = {
        {0.0f, 60.0f, {60.0f, 0.0f}},
        {90.0f, 10.0f, {0.0f, 10.0f}},
        {45.0f, 33.0f, {23.3345f, 23.3345f}},
        {-135.0f, 2.0f, {-1.41421f, -1.41421f}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 v = GetVec2ForAngleAndDistance(c.angle, c.distance);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3) << c.angle;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3) << c.angle;
        // The way back: the offset's angle has to be the angle put in. Both helpers use the same
        // pi, so its error cancels out here.
        EXPECT_NEAR(GetAngleForVec2(v), c.angle, 1e-3) << c.angle;
    }
}

// \xc3\xbc are the two UTF-8 bytes of one accented letter. Neither is in a to z, so both must come
// through unchanged and that letter stays lower case.
TEST(ToUpperTest, OnlyTheLettersAToZChangeAndMultiByteCharactersStayAsTheyAre) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"canon in d", "CANON IN D"},
        {"Souvenirs d'Enfance 2", "SOUVENIRS D'ENFANCE 2"},
        {"f\xc3\xbcr elise", "F\xc3\xbcR ELISE"},
    };
    for (const auto& c : cases) EXPECT_EQ(toUpper(c.text), c.expected) << c.text;
}

} // namespace
