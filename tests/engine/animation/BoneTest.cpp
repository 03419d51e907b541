/*
 * Checks how a bone turns the float opacity of a pose into the byte it shows: rounded with halves
 * going up, held within 0 to 255, and 0 for a value that is not a number. One test takes
 * hand-picked edges, the other compares values around each half with std::lround.
 */
#include "engine/animation/Bone.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace engine;

namespace {

class BoneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bone = Bone::create(BoneData{"ring", "", {}, 0, BonePose{}});
    }
    std::uint8_t opacityShownFor(float opacity) {
        // Starts from a default pose each time, so nothing but the opacity differs between cases.
        BonePose pose;
        pose.opacity = opacity;
        bone->applyPose(pose);
        return bone->getOpacity();
    }
    Bone* bone = nullptr;
};

struct OpacityCase {
    float given;
    int shown;
};

TEST_F(BoneTest, APosesOpacityIsRoundedHalfAwayFromZeroAndKeptWithinAByte) {
    // The largest float below 0.5. Adding 0.5 to it in float gives exactly 1, so rounding by
    // adding a half and cutting off would show 1 instead of 0.
    const float justBelowHalf = std::nextafter(0.5f, 0.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const OpacityCase& c :
         {OpacityCase{0.0f, 0}, OpacityCase{justBelowHalf, 0}, OpacityCase{0.5f, 1}, OpacityCase{1.49f, 1},
          OpacityCase{127.5f, 128}, OpacityCase{254.5f, 255}, OpacityCase{255.0f, 255}, OpacityCase{300.0f, 255},
          OpacityCase{infinity, 255}, OpacityCase{-3.0f, 0}, OpacityCase{-infinity, 0}, OpacityCase{nan, 0}}) {
        EXPECT_EQ(opacityShownFor(c.given), c.shown) << c.given;
    }
}

TEST_F(BoneTest, OpacitiesAroundEveryHalfRoundAsTheMathsLibraryDoes) {
    // Stops at 254, so the highest values lie just above 254.5 and round to 255, which still fits
    // the byte.
    for (int whole = 0; whole < 255; ++whole) {
        const float half = static_cast<float>(whole) + 0.5f;
        for (float opacity : {std::nextafter(half, 0.0f), half, std::nextafter(half, 256.0f),
                              static_cast<float>(whole) + 0.1f, static_cast<float>(whole) + 0.9f}) {
            ASSERT_EQ(opacityShownFor(opacity), static_cast<std::uint8_t>(std::lround(opacity))) << opacity;
        }
    }
}

} // namespace
