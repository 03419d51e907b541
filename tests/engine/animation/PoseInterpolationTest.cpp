/*
 * Checks poseAtFrame() on a small track with two key frames, before, on, between and after them,
 * both with and without tweening, and on a track with no key frames at all.
 */
#include "engine/animation/PoseInterpolation.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

BoneTrack twoKeys(bool tween) {
    BoneTrack track{"ring", {}};
    KeyFrame a;
    a.frame = 10;
    a.pose.position = {0, 0};
    a.pose.opacity = 255;
    a.pose.rotation = 0;
    a.pose.display = 0;
    a.tween = tween;
    // Copied from the first key, so both carry the same tween flag.
    KeyFrame b = a;
    b.frame = 20;
    b.pose.position = {100, -50};
    b.pose.opacity = 55;
    b.pose.rotation = 90;
    b.pose.display = 1;
    track.keyFrames = {a, b};
    return track;
}

struct PoseCase {
    float frame;
    bool tween;
    float x;
    float opacity;
    int display;
};

TEST(PoseInterpolationTest, PosesHoldOutsideTheKeyFramesAndMoveEvenlyBetweenThem) {
    // Frame 12.5 is a quarter of the way from 10 to 20: x is 25 and opacity 255 - 0.25 * 200 =
    // 205. The display is never blended; it stays 0 even at 19.9 and changes at 20. Without
    // tweening, frame 15 still shows the first key.
    const std::vector<PoseCase> cases = {
        {0, true, 0, 255, 0},   {10, true, 0, 255, 0},  {12.5f, true, 25, 205, 0}, {19.9f, true, 99, 57, 0},
        {20, true, 100, 55, 1}, {40, true, 100, 55, 1}, {15, false, 0, 255, 0},    {20, false, 100, 55, 1},
    };
    for (const PoseCase& c : cases) {
        const BonePose pose = poseAtFrame(twoKeys(c.tween), c.frame, BonePose{});
        EXPECT_NEAR(pose.position.x, c.x, 1e-3) << c.frame << (c.tween ? " tween" : " hold");
        EXPECT_NEAR(pose.opacity, c.opacity, 1e-3) << c.frame;
        EXPECT_EQ(pose.display, c.display) << c.frame;
    }
}

TEST(PoseInterpolationTest, AnEmptyTrackGivesTheFallbackPose) {
    BonePose setup;
    setup.position = {3, 4};
    EXPECT_EQ(poseAtFrame(BoneTrack{}, 5, setup).position, Vec2(3, 4));
}

} // namespace
