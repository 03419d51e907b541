/*
 * Plays 16-bit clips through the mixer and checks the float sum, the handling of voices and the
 * hand-over to the output stage. The mixer adds its voices without clipping, so a sum may pass
 * 1.0, and MixOutput then shapes it block by block. The clips are built here with known levels, so
 * the expected sum of a frame can be worked out directly. play returns an id for the voice, or 0
 * when nothing was started.
 */
#include "engine/audio/VoiceMixer.h"

#include "engine/audio/MixOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using engine::PcmBuffer;
using engine::VoiceLevels;
using engine::VoiceMixer;

// A one-channel clip of `frames` frames, each `level` (as a 16-bit step).
PcmBuffer steady(std::int16_t level, std::size_t frames) {
    PcmBuffer pcm;
    pcm.sampleRate = 44100;
    pcm.channels = 1;
    pcm.samples.assign(frames, level);
    return pcm;
}

// A one-channel rising ramp from silence to `top` over `frames` frames.
PcmBuffer ramp(float top, std::size_t frames) {
    PcmBuffer pcm = steady(0, frames);
    for (std::size_t f = 0; f < frames; ++f) {
        // f / frames stays below 1, so the last frame falls just short of `top`. The cast drops
        // the fraction: with a top of 0.9, frame 1024 of 2048 is 14745.6 and is stored as 14745.
        pcm.samples[f] = static_cast<std::int16_t>(top * 32768.0f * static_cast<float>(f) / static_cast<float>(frames));
    }
    return pcm;
}

TEST(VoiceMixerTest, SixteenBitVoicesAreSummedInFloatPastFullScale) {
    // 16384 is 0.5 as a float, so four voices add up to 2.0 on both sides.
    const PcmBuffer half = steady(16384, 64);
    VoiceMixer mixer(64, 2);
    for (int i = 0; i < 4; ++i) ASSERT_NE(mixer.play(half, false, VoiceLevels{}), 0u);

    std::vector<float> out(2 * 64, 0.0f);
    mixer.mixInto(out.data(), 64);

    // A 16-bit mix would have stopped at 32767 after the second voice.
    for (float s : out) ASSERT_FLOAT_EQ(s, 2.0f);
}

TEST(VoiceMixerTest, ASumThatWouldClipIn16BitComesOutOfTheLimiterShapedNotClipped) {
    constexpr std::size_t kFrames = 2048;
    const PcmBuffer rising = ramp(0.9f, kFrames); // two of them rise to 1.8 × full scale
    VoiceMixer mixer(64, 2);
    for (int i = 0; i < 2; ++i) mixer.play(rising, false, VoiceLevels{});
    engine::MixOutput output(44100, 2);

    std::vector<float> out(2 * kFrames, 0.0f);
    // Sixteen blocks of 128 frames cover the clip exactly. mixInto counts frames but process
    // counts single samples, hence 2 * 128.
    for (std::size_t start = 0; start < kFrames; start += 128) {
        mixer.mixInto(out.data() + 2 * start, 128);
        output.process(out.data() + 2 * start, 2 * 128);
    }

    for (std::size_t f = 0; f < kFrames; ++f) {
        // Both voices play the same mono clip from the same frame, so the unshaped sum is twice
        // its sample.
        const float sum = 2.0f * rising.sample(f, 0);
        SCOPED_TRACE("frame " + std::to_string(f) + ", sum " + std::to_string(sum));
        if (sum <= 0.8f) {
            ASSERT_EQ(out[2 * f], sum) << "under the knee the sum passes untouched";
        } else {
            ASSERT_GT(out[2 * f], 0.8f);
            ASSERT_LT(out[2 * f], 0.99f) << "never at full scale, where a 16-bit sum would sit";
        }
        if (f > 0) {
            // (but for the rounding of gain × peak near the ceiling)
            ASSERT_GE(out[2 * f], out[2 * (f - 1)] - 1e-6f) << "a louder sum never comes out quieter";
        }
        ASSERT_EQ(out[2 * f], out[2 * f + 1]);
    }
    EXPECT_FALSE(mixer.isAnyPlaying()) << "both ramps ended with their clip";
}

TEST(VoiceMixerTest, AFullMixerStopsItsOldestVoiceAndKeepsTheOthers) {
    const PcmBuffer clip = steady(1000, 10);
    VoiceMixer mixer(64, 2);
    std::vector<unsigned> ids;
    // The 65th play pushes out voice 0 and the 66th voice 1. Voices loop, so none could end by
    // itself.
    for (int i = 0; i < 66; ++i) ids.push_back(mixer.play(clip, true, VoiceLevels{}));

    EXPECT_EQ(mixer.size(), 64);
    EXPECT_FALSE(mixer.isPlaying(ids[0]));
    EXPECT_FALSE(mixer.isPlaying(ids[1]));
    for (int i = 2; i < 66; ++i) EXPECT_TRUE(mixer.isPlaying(ids[static_cast<std::size_t>(i)])) << "voice " << i;
    mixer.stop(ids[0]); // stale: stops nothing
    EXPECT_TRUE(mixer.isPlaying(ids[2]));
}

TEST(VoiceMixerTest, AClipOfAnotherChannelCountOrEmptyPlaysNothing) {
    // The 30 samples now make ten frames of three channels, which match neither mono nor the
    // mixer's two.
    PcmBuffer three = steady(1000, 30);
    three.channels = 3;
    VoiceMixer mixer(4, 2);
    EXPECT_EQ(mixer.play(three, false, VoiceLevels{}), 0u);
    EXPECT_EQ(mixer.play(steady(1000, 0), false, VoiceLevels{}), 0u);
    EXPECT_FALSE(mixer.isAnyPlaying());
}

} // namespace
