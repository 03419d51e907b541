#include "engine/animation/Bone.h"

#include "engine/base/Create.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Every bone of every playing armature, every frame: rounds half away from
// zero as std::lround does, without a call into the maths library. Taking the
// whole part off a float is exact, so the comparison decides as lround would.
std::uint8_t opacityByte(float opacity) {
    if (!(opacity > 0.0f)) return 0; // NaN too
    const float clamped = std::min(opacity, 255.0f);
    const auto whole = static_cast<unsigned>(clamped);
    const bool up = clamped - static_cast<float>(whole) >= 0.5f;
    return static_cast<std::uint8_t>(whole + (up ? 1u : 0u));
}

} // namespace

Bone* Bone::create(const BoneData& data) { return createInitialized<Bone>(data); }

bool Bone::init(const BoneData& data) {
    if (!Node::init()) return false;
    setName(data.name);
    displays_ = data.displays;
    display_ = Sprite::create();
    display_->setVisible(false);
    addChild(display_.get());
    applyPose(data.setup);
    return true;
}

void Bone::applyPose(const BonePose& pose) {
    setPosition(pose.position);
    setScale(pose.scale.x, pose.scale.y);
    setRotation(pose.rotation);
    setOpacity(opacityByte(pose.opacity));
    if (pose.display != displayIndex_) showDisplay(pose.display);
}

void Bone::showDisplay(int index) {
    displayIndex_ = index;
    const bool shown = index >= 0 && static_cast<std::size_t>(index) < displays_.size();
    display_->setVisible(shown);
    if (shown) display_->setSpriteFrame(displays_[static_cast<std::size_t>(index)]);
}

} // namespace engine
