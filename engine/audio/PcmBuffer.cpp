/*
 * Turns interleaved float audio into 16-bit samples, and stores a stereo clip as one channel when
 * its two sides round to the same values.
 */
#include "engine/audio/PcmBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::int16_t toSample(float value) {
    const float scaled = std::nearbyint(std::clamp(value, -1.0f, 1.0f) * 32768.0f);
    // Full scale is one step too many for the type: 1.0 scales to 32768 and is held at 32767,
    // while -1.0 fits as -32768.
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

bool sidesAreEqual(const float* interleaved, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
        if (toSample(interleaved[2 * f]) != toSample(interleaved[2 * f + 1])) return false;
    }
    return true;
}

} // namespace

PcmBuffer PcmBuffer::fromFloat(const float* interleaved, std::size_t frames, int channels, int sampleRate) {
    PcmBuffer pcm;
    pcm.sampleRate = sampleRate;
    const int width = std::max(channels, 1);
    // An empty stereo clip has no differing frame, so it folds to one channel too.
    const bool fold = width == 2 && sidesAreEqual(interleaved, frames);
    pcm.channels = fold ? 1 : width;
    const std::size_t step = fold ? 2 : 1;
    pcm.samples.resize(frames * static_cast<std::size_t>(pcm.channels));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = toSample(interleaved[i * step]);
    return pcm;
}

} // namespace engine
