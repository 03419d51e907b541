#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(int sampleRate, float knee, float releaseSeconds)
    : knee_(std::clamp(knee, 0.0f, 0.95f)),
      releaseStep_(1.0f -
                   std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(std::max(sampleRate, 1))))) {}

namespace {

// Just under full scale, so float rounding of peak * gain never reaches 1.
constexpr float kCeiling = 0.98f;

} // namespace

float SoftLimiter::shapePeak(float peak) const {
    if (peak <= knee_) return peak;
    const float room = kCeiling - knee_;
    return knee_ + room * std::tanh((peak - knee_) / room);
}

void SoftLimiter::process(float* samples, std::size_t frames, int channels) {
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float* first = samples + frame * width;
        float peak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) peak = std::max(peak, std::fabs(first[c]));
        const float target = peak > knee_ ? shapePeak(peak) / peak : 1.0f;
        // Down at once so this very frame fits; up slowly so the gain does not
        // pump audibly between the peaks of a chord.
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * releaseStep_;
        for (std::size_t c = 0; c < width; ++c) first[c] *= gain_;
    }
}

float SoftLimiter::getGain() const { return gain_; }

void SoftLimiter::reset() { gain_ = 1.0f; }

} // namespace engine
