#pragma once

#include <cstddef>

namespace engine {

// Keeps an interleaved float mix within [-1, 1] without the harsh corners of
// clipping: frames whose peak stays under the knee pass untouched, louder ones
// are turned down at once (so no sample ever leaves the range) and the gain
// comes back smoothly over the release time. Runs on the audio thread.
class SoftLimiter {
public:
    // knee: the level (0..0.95) up to which the mix is left alone.
    explicit SoftLimiter(int sampleRate, float knee = 0.8f, float releaseSeconds = 0.08f);

    void process(float* samples, std::size_t frames, int channels);
    // The gain applied to the last frame: 1 when idle, below 1 while limiting.
    float getGain() const;
    void reset();

    // The level a frame of peak `peak` is brought to: `peak` up to the knee,
    // then rising ever slower towards 0.98, never reaching full scale.
    float shapePeak(float peak) const;

private:
    float knee_;
    float releaseStep_; // share of the way back to the target gain per frame
    float gain_ = 1.0f;
};

} // namespace engine
