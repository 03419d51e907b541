#pragma once

#include "engine/animation/ArmatureData.h"

namespace engine {

// The track's pose at `frame` (fractions allowed): before the first key
// frame the first one's pose, after the last the last one's, between two the
// earlier one's, moved evenly towards the later one if it tweens. The display
// changes at key frames only. An empty track gives `fallback`.
BonePose poseAtFrame(const BoneTrack& track, float frame, const BonePose& fallback);

} // namespace engine
