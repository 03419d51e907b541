#include "engine/animation/Bone.h"

#include "engine/base/Create.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
    setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(pose.opacity, 0.0f, 255.0f))));
    if (pose.display != displayIndex_) showDisplay(pose.display);
}

void Bone::showDisplay(int index) {
    displayIndex_ = index;
    const bool shown = index >= 0 && static_cast<std::size_t>(index) < displays_.size();
    display_->setVisible(shown);
    if (shown) display_->setSpriteFrame(displays_[static_cast<std::size_t>(index)]);
}

} // namespace engine
