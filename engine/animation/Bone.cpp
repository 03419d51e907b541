#include "engine/animation/Bone.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

Bone* Bone::create(const BoneData& data) {
    auto* bone = new (std::nothrow) Bone();
    if (!bone || !bone->init()) {
        delete bone;
        return nullptr;
    }
    bone->autorelease();
    bone->setName(data.name);
    bone->displays_ = data.displays;
    bone->display_ = Sprite::create();
    bone->display_->setVisible(false);
    bone->addChild(bone->display_.get());
    bone->applyPose(data.setup);
    return bone;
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
