#pragma once

#include "engine/audio/SoftLimiter.h"

#include <atomic>
#include <cstddef>
#include <functional>

namespace engine {

// The post-mix stage: what runs on every finished buffer of the mix before it
// goes to the device. The limiter, then the tap. Audio thread only, except
// where said.
class MixOutput {
public:
    using Tap = std::function<void(const float* samples, std::size_t frames, int channels)>;

    MixOutput(int sampleRate, int channels);

    // `samples` holds interleaved frames of getChannels() samples each.
    void process(float* samples, std::size_t sampleCount);

    // Overwrites the tap. Not safe while process may run: the owner first
    // stops the mixer from calling process.
    void setTap(Tap tap);
    int getChannels() const;
    // Frames of the last buffer processed, 0 before the first; any thread.
    int getLastBufferFrames() const;

private:
    int channels_;
    SoftLimiter limiter_;
    Tap tap_;
    std::atomic<int> lastBufferFrames_{0};
};

} // namespace engine
