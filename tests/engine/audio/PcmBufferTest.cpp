/*
 * Checks how fromFloat turns interleaved float frames into 16-bit samples and how sample() gives
 * them back as floats. One step is 1/32768, so rounding and clamping show in the stored integers,
 * while input made of whole steps must survive the round trip. Stereo whose sides agree in every
 * frame is folded to one channel, so the inputs choose left and right values to force or prevent
 * that.
 */
#include "engine/audio/PcmBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::PcmBuffer;

struct StepCase {
    float in;
    std::int16_t stored;
};

class PcmBufferSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PcmBufferSteps, AFloatSampleIsKeptAsItsNearest16BitStepClampedToTheRange) {
    const float stereo[] = {GetParam().in, 0.25f}; // sides unlike, so both are kept
    const PcmBuffer pcm = PcmBuffer::fromFloat(stereo, 1, 2, 44100);
    ASSERT_EQ(pcm.samples.size(), 2u);
    EXPECT_EQ(pcm.samples[0], GetParam().stored);
}

// 0.5 × 32768 is 16384, while 1.0 would be 32768, one past the 16-bit range, and is held at 32767.
// The last row tells rounding from truncation: -0.6 of a step becomes -1, not 0.
INSTANTIATE_TEST_SUITE_P(Rows, PcmBufferSteps,
                         ::testing::Values(StepCase{0.0f, 0}, StepCase{0.5f, 16384}, StepCase{-0.5f, -16384},
                                           StepCase{-1.0f, -32768}, StepCase{1.0f, 32767}, StepCase{3.0f, 32767},
                                           StepCase{-3.0f, -32768}, StepCase{1.0f / 32768.0f, 1},
                                           StepCase{0.4f / 32768.0f, 0}, StepCase{-0.6f / 32768.0f, -1}));

TEST(PcmBufferTest, SamplesThatAreWhole16BitStepsComeBackExactly) {
    std::vector<float> stereo;
    for (int s : {-32768, -12345, -1, 0, 1, 777, 32767}) {
        stereo.push_back(static_cast<float>(s) / 32768.0f);
        // The right side is half the left with its sign turned, -32768 beside 16384, so the buffer
        // stays stereo.
        stereo.push_back(static_cast<float>(-s / 2) / 32768.0f);
    }
    const PcmBuffer pcm = PcmBuffer::fromFloat(stereo.data(), stereo.size() / 2, 2, 44100);
    ASSERT_EQ(pcm.channels, 2);
    for (std::size_t f = 0; f < pcm.frames(); ++f) {
        // Exact equality holds because a 16-bit integer divided by a power of two fits a float
        // without rounding.
        EXPECT_EQ(pcm.sample(f, 0), stereo[2 * f]) << "frame " << f;
        EXPECT_EQ(pcm.sample(f, 1), stereo[2 * f + 1]) << "frame " << f;
    }
}

TEST(PcmBufferTest, StereoWithEqualSidesIsKeptAsOneChannelHeardOnBoth) {
    const std::vector<float> stereo = {0.25f, 0.25f, -0.5f, -0.5f, 0.125f, 0.125f};
    const PcmBuffer pcm = PcmBuffer::fromFloat(stereo.data(), 3, 2, 44100);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.frames(), 3u);
    EXPECT_EQ(pcm.bytes(), 3u * sizeof(std::int16_t));
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_EQ(pcm.sample(f, 0), stereo[2 * f]);
        EXPECT_EQ(pcm.sample(f, 1), stereo[2 * f]);
    }
}

TEST(PcmBufferTest, OneDifferingFrameKeepsBothSides) {
    const std::vector<float> stereo = {0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 0.25f};
    const PcmBuffer pcm = PcmBuffer::fromFloat(stereo.data(), 3, 2, 44100);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sample(2, 0), 0.5f);
    EXPECT_EQ(pcm.sample(2, 1), 0.25f);
}

} // namespace
