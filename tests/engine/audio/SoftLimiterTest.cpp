/*
 * Feeds synthetic chords and steady levels through the limiter in place and checks the samples and
 * the gain it reports. Quiet input must pass bit for bit, loud input must stay within full scale,
 * and the gain must recover gradually. The gain carries over from one process call to the next, so
 * tests either build a fresh limiter or rely on the order of the blocks.
 */
#include "engine/audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::SoftLimiter;

constexpr int kRate = 44100;

// Interleaved stereo: `voices` sines of amplitude `amplitude` on a C major
// spread, the same on both sides.
std::vector<float> chord(int voices, float amplitude, std::size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    for (int v = 0; v < voices; ++v) {
        // Voices climb in steps of four semitones, 0 to 32, then start over: the tenth has the
        // pitch of the first and, being in phase, adds straight onto it.
        const double freq = 130.81 * std::pow(2.0, (v * 4 % 36) / 12.0);
        for (std::size_t f = 0; f < frames; ++f) {
            const double t = static_cast<double>(f) / kRate;
            const auto s = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * freq * t));
            out[2 * f] += s;
            out[2 * f + 1] += s;
        }
    }
    return out;
}

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(SoftLimiterTest, AQuietMixPassesUntouched) {
    // Two voices of 0.3 can't add up to more than 0.6.
    std::vector<float> mix = chord(2, 0.3f, 4096);
    const std::vector<float> before = mix;
    SoftLimiter limiter(kRate);

    limiter.process(mix.data(), mix.size() / 2, 2);

    EXPECT_EQ(mix, before);
    EXPECT_FLOAT_EQ(limiter.getGain(), 1.0f);
}

TEST(SoftLimiterTest, LoudChordsStayWithinFullScale) {
    struct Row {
        int voices;
        float amplitude;
    };
    for (const Row row : {Row{3, 0.5f}, Row{10, 0.8f}, Row{64, 0.9f}, Row{64, 4.0f}}) {
        std::vector<float> mix = chord(row.voices, row.amplitude, 8192);
        // Makes sure the row really exceeds full scale, since otherwise the check after limiting
        // would prove nothing.
        ASSERT_GT(peakOf(mix), 1.0f) << row.voices << " voices";
        // A new limiter for each row, so no gain reduction is left from the row before.
        SoftLimiter limiter(kRate);

        limiter.process(mix.data(), mix.size() / 2, 2);

        EXPECT_LE(peakOf(mix), 1.0f) << row.voices << " voices of " << row.amplitude;
    }
}

TEST(SoftLimiterTest, TheGainComesBackSmoothlyAfterALoudBurst) {
    SoftLimiter limiter(kRate, 0.8f, 0.08f);
    std::vector<float> burst = chord(10, 0.8f, 2048);
    // Leaves the gain reduced; the two quiet blocks that follow continue from that state, so the
    // three calls must keep this order.
    limiter.process(burst.data(), burst.size() / 2, 2);
    const float limited = limiter.getGain();

    std::vector<float> quiet(2 * 441, 0.1f); // 10 ms
    limiter.process(quiet.data(), quiet.size() / 2, 2);
    const float after10ms = limiter.getGain();
    std::vector<float> rest(2 * kRate, 0.1f); // 1 s
    limiter.process(rest.data(), rest.size() / 2, 2);

    EXPECT_LT(limited, 0.5f);
    EXPECT_GT(after10ms, limited);
    EXPECT_LT(after10ms, 0.9f); // not a jump back to full gain
    EXPECT_NEAR(limiter.getGain(), 1.0f, 1e-3f);
}

TEST(SoftLimiterTest, TheShapedPeakRisesWithTheInputAndNeverReachesFullScale) {
    const SoftLimiter limiter(kRate, 0.8f);
    float previous = 0.0f;
    for (float peak = 0.0f; peak < 50.0f; peak += 0.05f) {
        const float shaped = limiter.shapePeak(peak);
        // Equal neighbours are allowed, because close to the ceiling two inputs may round to the
        // same float.
        EXPECT_GE(shaped, previous) << peak;
        EXPECT_LT(shaped, 1.0f) << peak;
        previous = shaped;
    }
    EXPECT_FLOAT_EQ(limiter.shapePeak(0.5f), 0.5f);
}

} // namespace
