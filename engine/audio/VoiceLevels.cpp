/*
 * Turns pan and gain into the mixer's whole steps; panning lowers the far side and leaves the near
 * one at full level.
 */
#include "engine/audio/VoiceLevels.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t sideLevel(float side) {
    return static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(side, 0.0f, 1.0f)));
}

} // namespace

VoiceLevels voiceLevels(float pan, float gain) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    VoiceLevels levels;
    levels.volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * VoiceLevels::kMaxVolume));
    // Pan 0.5 gives left 128 (127.5 rounded up) and right 255, as 1.5 is clamped to 1.
    levels.left = sideLevel(1.0f - p);
    levels.right = sideLevel(1.0f + p);
    return levels;
}

} // namespace engine
