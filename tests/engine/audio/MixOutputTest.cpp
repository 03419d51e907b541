/*
 * Feeds a chord far above full scale through MixOutput, which limits interleaved samples in place,
 * and checks the result both in the buffer and through the tap.
 */
#include "engine/audio/MixOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::MixOutput;

constexpr int kRate = 44100;

// What 24 piano voices at full level sum to: far past full scale.
std::vector<float> loudStereoChord(std::size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    for (int voice = 0; voice < 24; ++voice) {
        // Four voices to the octave: voice 0 is at 65.41 Hz, voice 23 at 65.41 * 2^5.75, about
        // 3520 Hz.
        const double freq = 65.41 * std::pow(2.0, voice / 4.0);
        for (std::size_t f = 0; f < frames; ++f) {
            const auto s =
                static_cast<float>(0.9 * std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(f) / kRate));
            out[2 * f] += s;
            // Every second voice is inverted on the right, so the two channels carry different
            // sums and peaks.
            out[2 * f + 1] += (voice % 2 == 0) ? s : -s;
        }
    }
    return out;
}

TEST(MixOutputTest, ALoudChordLeavesThePostMixWithinFullScale) {
    MixOutput output(kRate, 2);
    std::vector<float> buffer = loudStereoChord(256 * 40);
    // Guards the test itself: a quiet input would pass the limit check without any limiting.
    ASSERT_GT(*std::max_element(buffer.begin(), buffer.end()), 4.0f);

    // The length counts samples, not frames: 512 samples are 256 stereo frames, and the 10240
    // frames make 40 buffers.
    for (std::size_t at = 0; at < buffer.size(); at += 512) output.process(buffer.data() + at, 512);

    for (float sample : buffer) ASSERT_LE(std::fabs(sample), 1.0f);
}

TEST(MixOutputTest, TheTapSeesEachLimitedBufferWithItsFrameCount) {
    MixOutput output(kRate, 2);
    std::size_t tappedFrames = 0;
    float tappedPeak = 0.0f;
    output.setTap([&](const float* samples, std::size_t frames, int channels) {
        tappedFrames = frames;
        for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
            tappedPeak = std::max(tappedPeak, std::fabs(samples[i]));
        }
    });
    std::vector<float> buffer = loudStereoChord(256);

    output.process(buffer.data(), buffer.size());

    // 512 samples over two channels. The tap must have run before process() returned for these
    // values to be set.
    EXPECT_EQ(tappedFrames, 256u);
    EXPECT_EQ(output.getLastBufferFrames(), 256);
    EXPECT_GT(tappedPeak, 0.5f);
    EXPECT_LE(tappedPeak, 1.0f);
}

} // namespace
