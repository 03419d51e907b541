#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Decoded audio as 16-bit samples, interleaved. The recordings decode to
// multiples of 1/32768 with both sides alike, so keeping them this way, and
// a two-sided clip whose sides are equal as one channel, loses nothing and
// takes a quarter of the float stereo it came as.
struct PcmBuffer {
    static constexpr float kScale = 1.0f / 32768.0f;

    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    // Float samples in [-1, 1] rounded to the nearest step (clamped), one
    // channel when every frame of a stereo clip has equal sides.
    static PcmBuffer fromFloat(const float* interleaved, std::size_t frames, int channels, int sampleRate);

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
    // The sample of a frame on an output side: a one-channel clip gives its
    // one sample to every side.
    float sample(std::size_t frame, int side) const {
        const std::size_t channel = channels == 1 ? 0 : static_cast<std::size_t>(side);
        return static_cast<float>(samples[frame * static_cast<std::size_t>(channels) + channel]) * kScale;
    }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};

} // namespace engine
