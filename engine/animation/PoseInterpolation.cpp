/*
 * Finds a bone's pose by binary search over the track's key frames, which must be sorted by frame
 * number, then blends linearly between the two neighbours.
 */
#include "engine/animation/PoseInterpolation.h"

#include <algorithm>

namespace engine {
namespace {

BonePose blend(const BonePose& a, const BonePose& b, float t) {
    // The copy leaves the display as it is in a until the next key frame is reached.
    BonePose pose = a;
    pose.position = a.position + (b.position - a.position) * t;
    pose.scale = a.scale + (b.scale - a.scale) * t;
    // Plain numbers, not the shorter way round: 350 to 10 passes through 180.
    pose.rotation = a.rotation + (b.rotation - a.rotation) * t;
    pose.opacity = a.opacity + (b.opacity - a.opacity) * t;
    return pose;
}

} // namespace

BonePose poseAtFrame(const BoneTrack& track, float frame, const BonePose& fallback) {
    const auto& keys = track.keyFrames;
    if (keys.empty()) return fallback;
    if (frame <= static_cast<float>(keys.front().frame)) return keys.front().pose;
    if (frame >= static_cast<float>(keys.back().frame)) return keys.back().pose;
    // The first key frame after `frame`; the one before it holds the pose.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const KeyFrame& k) { return f < static_cast<float>(k.frame); });
    // The two end checks above ensure that next is neither the first key nor end().
    const KeyFrame& from = *(next - 1);
    if (!from.tween) return from.pose;
    const float span = static_cast<float>(next->frame - from.frame);
    // Keys at 10 and 20 with frame 12.5 give t = 0.25.
    return blend(from.pose, next->pose, (frame - static_cast<float>(from.frame)) / span);
}

} // namespace engine
