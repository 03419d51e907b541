/*
 * Runs the limiter and then the tap over each mixed buffer, so the tap sees limited samples.
 */
#include "engine/audio/MixOutput.h"

#include <algorithm>
#include <utility>

namespace engine {

MixOutput::MixOutput(int sampleRate, int channels) : channels_(std::max(channels, 1)), limiter_(sampleRate) {}

void MixOutput::process(float* samples, std::size_t sampleCount) {
    // 256 samples in stereo are 128 frames; the constructor keeps channels_ at 1 or more, so this
    // cannot divide by zero.
    const std::size_t frames = sampleCount / static_cast<std::size_t>(channels_);
    lastBufferFrames_.store(static_cast<int>(frames), std::memory_order_relaxed);
    limiter_.process(samples, frames, channels_);
    if (tap_) tap_(samples, frames, channels_);
}

void MixOutput::setTap(Tap tap) { tap_ = std::move(tap); }

int MixOutput::getChannels() const { return channels_; }

int MixOutput::getLastBufferFrames() const { return lastBufferFrames_.load(std::memory_order_relaxed); }

} // namespace engine
