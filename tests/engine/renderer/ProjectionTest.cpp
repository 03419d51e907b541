/*
 * Checks that the default perspective projection leaves the plane z = 0 at its design coordinates,
 * pixel for pixel, while points off that plane grow or shrink about the centre.
 */
#include "engine/renderer/Projection.h"

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace {

using engine::Vec2;

// Divides by w, then maps -1..1 to 0..design size: a clip x / w of 0 on a 1280 wide design gives
// 640.
Vec2 toScreen(const engine::Mat4& projection, engine::Vec3 world, engine::Size design) {
    glm::vec4 clip = projection * glm::vec4(world, 1.0f);
    return {(clip.x / clip.w + 1.0f) / 2.0f * design.width, (clip.y / clip.w + 1.0f) / 2.0f * design.height};
}

TEST(ProjectionTest, TheDesignPlaneFillsTheViewExactly) {
    const engine::Size design{1280, 720};
    engine::Mat4 projection = engine::makeDefaultProjection(design);
    const Vec2 points[] = {{0, 0}, {1280, 720}, {640, 360}, {100, 600}, {1280, 0}};
    for (Vec2 p : points) {
        Vec2 screen = toScreen(projection, {p, 0.0f}, design);
        EXPECT_NEAR(screen.x, p.x, 0.01f) << p.x << "," << p.y;
        EXPECT_NEAR(screen.y, p.y, 0.01f) << p.x << "," << p.y;
    }
}

TEST(ProjectionTest, TheEyeSeesTheDesignHeightUnderSixtyDegrees) {
    float eye = engine::defaultEyeDistance({1280, 720});
    // Half the height is 360, so 60° puts the eye about 623.5 away.
    EXPECT_NEAR(2.0f * std::atan(360.0f / eye), glm::radians(60.0f), 1e-5f);
}

TEST(ProjectionTest, PointsTowardsTheEyeSpreadFromTheCentreAndPointsAwayGather) {
    const engine::Size design{1280, 720};
    engine::Mat4 projection = engine::makeDefaultProjection(design);
    Vec2 nearer = toScreen(projection, {840, 360, 100}, design);
    Vec2 farther = toScreen(projection, {840, 360, -100}, design);
    // With that eye, the offset of 200 from the centre becomes about 238 at z = 100 and 172 at z =
    // -100.
    EXPECT_GT(nearer.x, 840.0f);
    EXPECT_LT(farther.x, 840.0f);
    EXPECT_GT(farther.x, 640.0f);
}

} // namespace
