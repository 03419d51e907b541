/*
 * Mixes without a device or files: clips come from a decoder function passed in, and time advances
 * only when mixUntil asks for more frames. Output is interleaved stereo that grows from frame 0,
 * so tests place plays and stops between mixUntil calls and then read levels by frame. Mixing goes
 * in whole buffers of 256 frames, so a play or stop takes effect from the next buffer's first
 * frame.
 */
#include "engine/audio/OfflineAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace {

using engine::OfflineAudioBackend;
using engine::PcmBuffer;

// Has to equal the mixer's default buffer size, since makeMixer() leaves that option alone.
constexpr int kBuffer = 256;

// Clips made in code: "flat:N" is N frames of 0.25 on both sides, "left:N"
// 0.25 on the left only, "mono:N" one channel of 0.25, "three:N" three
// channels; any other name fails to decode.
std::optional<PcmBuffer> decodeClip(const std::string& path) {
    const auto colon = path.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string kind = path.substr(0, colon);
    const auto frames = static_cast<std::size_t>(std::stoi(path.substr(colon + 1)));
    PcmBuffer pcm;
    pcm.sampleRate = 44100;
    pcm.channels = kind == "mono" ? 1 : kind == "three" ? 3 : 2;
    // A quarter of 32768, so each sample is exactly 0.25 and sums can be compared without rounding
    // noise.
    constexpr std::int16_t kQuarter = 8192;
    pcm.samples.assign(frames * static_cast<std::size_t>(pcm.channels), kQuarter);
    if (kind == "left") {
        // Odd indices are the right side of interleaved stereo.
        for (std::size_t f = 0; f < frames; ++f) pcm.samples[2 * f + 1] = 0;
    }
    return pcm;
}

OfflineAudioBackend makeMixer(int voices = 4) {
    OfflineAudioBackend::Options options;
    options.voices = voices;
    return OfflineAudioBackend(options, decodeClip);
}

// The frame must already be mixed: nothing checks the index.
float left(const OfflineAudioBackend& mixer, std::size_t frame) { return mixer.getOutput()[2 * frame]; }
float right(const OfflineAudioBackend& mixer, std::size_t frame) { return mixer.getOutput()[2 * frame + 1]; }

// The first frame whose left sample is not silent; the mixed length when none is.
std::size_t firstSound(const OfflineAudioBackend& mixer) {
    for (std::size_t f = 0; f < mixer.getMixedFrames(); ++f) {
        if (left(mixer, f) != 0.0f || right(mixer, f) != 0.0f) return f;
    }
    return mixer.getMixedFrames();
}

// A request for frames is rounded up to whole buffers, and that end is where a later play is first
// heard.
struct JoinCase {
    std::size_t mixedBefore; // frames asked for before the play
    std::size_t heardFrom;   // the first frame that holds the sound
};

class OfflineJoinCases : public ::testing::TestWithParam<JoinCase> {};

TEST_P(OfflineJoinCases, APlayJoinsAtTheStartOfTheNextBuffer) {
    auto mixer = makeMixer();
    mixer.mixUntil(GetParam().mixedBefore);
    ASSERT_NE(mixer.playEffect("flat:2000", false, 1.0f, 0.0f, 1.0f), 0u);
    mixer.mixUntil(4096);
    EXPECT_EQ(firstSound(mixer), GetParam().heardFrom);
}

// A request for 735 frames mixes 3 buffers, up to 768, and one for 1470 mixes 6, up to 1536. An
// exact 256 is not rounded further, while 257 needs a second buffer.
INSTANTIATE_TEST_SUITE_P(Rows, OfflineJoinCases,
                         ::testing::Values(JoinCase{0, 0}, JoinCase{1, 256}, JoinCase{256, 256}, JoinCase{257, 512},
                                           JoinCase{735, 768}, JoinCase{1470, 1536}));

// Expected levels are written as fractions of the mixer's steps, so a change in rounding shows up
// as a failure.
struct LevelCase {
    float pan;
    float gain;
    float left; // the level of a 0.25 sample on each side
    float right;
};

class OfflineLevelCases : public ::testing::TestWithParam<LevelCase> {};

TEST_P(OfflineLevelCases, GainAndPanAreAppliedInTheMixersSteps) {
    auto mixer = makeMixer();
    mixer.playEffect("flat:512", false, 1.0f, GetParam().pan, GetParam().gain);
    mixer.mixUntil(kBuffer);
    EXPECT_FLOAT_EQ(left(mixer, 10), GetParam().left);
    EXPECT_FLOAT_EQ(right(mixer, 10), GetParam().right);
}

// Gain is cut down to a step, 0.3 * 128 = 38.4 giving 38, while pan is rounded up, 127.5 giving
// 128. Gains outside 0 to 1 are clamped: 2 sounds like 1, and -1 is silent.
INSTANTIATE_TEST_SUITE_P(Rows, OfflineLevelCases,
                         ::testing::Values(LevelCase{0.0f, 1.0f, 0.25f, 0.25f},
                                           // Volume steps of 1/128: 0.3 is 38/128.
                                           LevelCase{0.0f, 0.3f, 0.25f * 38.0f / 128.0f, 0.25f * 38.0f / 128.0f},
                                           LevelCase{-1.0f, 1.0f, 0.25f, 0.0f}, LevelCase{1.0f, 1.0f, 0.0f, 0.25f},
                                           // Pan 0.5: left 1 - 0.5 = 0.5 of 255, i.e. 128/255.
                                           LevelCase{0.5f, 1.0f, 0.25f * 128.0f / 255.0f, 0.25f},
                                           LevelCase{0.0f, 2.0f, 0.25f, 0.25f}, LevelCase{0.0f, -1.0f, 0.0f, 0.0f}));

TEST(OfflineAudioBackendTest, AFullMixerStopsItsOldestVoiceForTheNewOne) {
    auto mixer = makeMixer(2);
    // Sounds on the left only, so the right level reveals which voice was dropped: it rises from
    // 0.25 to 0.5 only if this one went.
    const unsigned oldest = mixer.playEffect("left:4096", false, 1.0f, 0.0f, 1.0f);
    mixer.playEffect("flat:4096", false, 1.0f, 0.0f, 1.0f);
    mixer.mixUntil(kBuffer);
    EXPECT_FLOAT_EQ(left(mixer, 0), 0.5f);
    EXPECT_FLOAT_EQ(right(mixer, 0), 0.25f);
    mixer.playEffect("flat:4096", false, 1.0f, 0.0f, 1.0f);
    mixer.stopEffect(oldest); // already stolen: stops nothing
    mixer.mixUntil(2 * kBuffer);
    // The left-only voice is gone; two flat ones remain.
    EXPECT_FLOAT_EQ(left(mixer, kBuffer), 0.5f);
    EXPECT_FLOAT_EQ(right(mixer, kBuffer), 0.5f);
}

TEST(OfflineAudioBackendTest, TheLimiterKeepsALoudChordInsideFullScale) {
    auto mixer = makeMixer(8);
    for (int i = 0; i < 8; ++i) mixer.playEffect("flat:2048", false, 1.0f, 0.0f, 1.0f); // sums to 2.0
    mixer.mixUntil(2048);
    const auto [low, high] = std::minmax_element(mixer.getOutput().begin(), mixer.getOutput().end());
    EXPECT_LT(*high, 1.0f);
    EXPECT_GT(*high, 0.8f) << "limited, not muted";
    // The input is never negative, so limiting may only scale it and must not push it below zero.
    EXPECT_GE(*low, 0.0f);
}

TEST(OfflineAudioBackendTest, AVoiceEndsWithItsClipAndFreesItsChannelWhileALoopGoesOn) {
    auto mixer = makeMixer(1);
    mixer.playEffect("flat:300", false, 1.0f, 0.0f, 1.0f);
    mixer.mixUntil(2 * kBuffer);
    // Frame 299 is the clip's last; the rest of its second buffer, from 300 to 511, must be
    // silent.
    EXPECT_FLOAT_EQ(left(mixer, 299), 0.25f);
    EXPECT_FLOAT_EQ(left(mixer, 300), 0.0f);
    EXPECT_FALSE(mixer.isAnyVoicePlaying());

    const unsigned loop = mixer.playEffect("flat:100", true, 1.0f, 0.0f, 1.0f);
    mixer.mixUntil(4 * kBuffer);
    EXPECT_TRUE(mixer.isAnyVoicePlaying());
    // The loop began at frame 512, so 150 frames later it is 50 frames into its second pass of
    // 100.
    EXPECT_FLOAT_EQ(left(mixer, 2 * kBuffer + 150), 0.25f) << "the loop wrapped";
    mixer.stopEffect(loop);
    mixer.mixUntil(5 * kBuffer);
    EXPECT_FALSE(mixer.isAnyVoicePlaying());
    // The stop came after frame 1023, so the buffer starting at 1024 is already silent.
    EXPECT_FLOAT_EQ(left(mixer, 4 * kBuffer + 1), 0.0f);
}

TEST(OfflineAudioBackendTest, AOneChannelClipSoundsOnBothSidesWithItsPan) {
    auto mixer = makeMixer();
    ASSERT_NE(mixer.playEffect("mono:512", false, 1.0f, 0.5f, 1.0f), 0u);
    mixer.mixUntil(kBuffer);
    // Panning to the right lowers the left side only: the right keeps the full 0.25.
    EXPECT_FLOAT_EQ(left(mixer, 0), 0.25f * 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(right(mixer, 0), 0.25f);
}

TEST(OfflineAudioBackendTest, AClipThatDoesNotDecodeOrDoesNotMatchTheOutputPlaysNothing) {
    auto mixer = makeMixer();
    // A name without a colon makes decodeClip return nothing; the next two decode, but one has
    // three channels and the other no frames.
    EXPECT_EQ(mixer.playEffect("missing.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(mixer.playEffect("three:512", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(mixer.playEffect("flat:0", false, 1.0f, 0.0f, 1.0f), 0u);
    mixer.mixUntil(kBuffer);
    // firstSound gives the mixed length when each frame is silent, so a refused play has left no
    // sound behind.
    EXPECT_EQ(firstSound(mixer), mixer.getMixedFrames());
}

} // namespace
