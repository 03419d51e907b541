// The direction of a slide note: always away from a near edge, into the field.

#include "scenes/SoundKeyNode.h"

#include "engine/app/Director.h"
#include "engine/base/Random.h"

#include <vector>

namespace {

// The field's borders (80 at the sides and bottom, 190 at the top) plus a
// margin of 120 in which an arrow must not point outwards.
constexpr float kNearSide = 200.0f;
constexpr float kNearBottom = 200.0f;
constexpr float kNearTopFromTop = 310.0f;

enum class Band { Low, Middle, High };

Band band(float value, float low, float high) {
    if (value < low) return Band::Low;
    if (value > high) return Band::High;
    return Band::Middle;
}

std::vector<float> allowedAngles(Band across, Band upDown) {
    std::vector<float> angles;
    const bool up = upDown != Band::High;    // not near the top
    const bool down = upDown != Band::Low;   // not near the bottom
    const bool right = across != Band::High; // not near the right side
    const bool left = across != Band::Low;   // not near the left side
    if (down && right) angles.push_back(-45.0f);
    if (down && left) angles.push_back(-135.0f);
    if (up && right) angles.push_back(45.0f);
    if (up && left) angles.push_back(135.0f);
    return angles;
}

} // namespace

void SoundKeyNode::chooseSlideDirection() {
    const engine::Size field = engine::Director::getInstance().getVisibleSize();
    const engine::Vec2& at = getPosition();
    const std::vector<float> angles = allowedAngles(band(at.x, kNearSide, field.width - kNearSide),
                                                    band(at.y, kNearBottom, field.height - kNearTopFromTop));
    const int pick = engine::Random::getInstance().uniformInt(0, static_cast<int>(angles.size()) - 1);
    setSlideAngle(angles[static_cast<std::size_t>(pick)]);
}
