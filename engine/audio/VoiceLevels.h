#pragma once

#include <cstdint>

namespace engine {

// A voice's gain and pan in the steps the mixer applies them: the channel
// volume in 0..kMaxVolume, and each side's level in 0..255 (255 on both sides
// at the centre, where the mixer drops its panning stage).
struct VoiceLevels {
    static constexpr int kMaxVolume = 128;
    int volume = kMaxVolume;
    std::uint8_t left = 255;
    std::uint8_t right = 255;
};

// gain 0..1 (clamped); pan -1 left .. +1 right (clamped).
VoiceLevels voiceLevels(float pan, float gain);

} // namespace engine
