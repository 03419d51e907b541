#include "engine/animation/Armature.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"

#include <new>

namespace engine {

Armature* Armature::create(const std::string& name) {
    auto* armature = new (std::nothrow) Armature();
    if (!armature || !armature->init()) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    armature->armatureName_ = name;
    armature->setName(name);
    armature->data_ = ArmatureDataManager::getInstance().getArmatureData(name);
    if (armature->data_) {
        armature->buildBones(*armature->data_);
    } else {
        logOnce("armature", "armature:" + name,
                "no armature data named \"" + name + "\" (was its file loaded?); it shows nothing");
    }
    armature->animation_ = std::make_unique<ArmatureAnimation>(*armature, armature->data_);
    return armature;
}

void Armature::buildBones(const ArmatureData& data) {
    for (const BoneData& boneData : data.bones) {
        Bone* bone = Bone::create(boneData);
        if (!bone) continue;
        Node* parent = this;
        if (auto it = bones_.find(boneData.parent); it != bones_.end()) parent = it->second.get();
        parent->addChild(bone, boneData.z);
        bones_[boneData.name] = bone;
    }
}

Bone* Armature::getBone(const std::string& boneName) const {
    auto it = bones_.find(boneName);
    return it == bones_.end() ? nullptr : it->second.get();
}

void Armature::update(float dt) { animation_->update(dt); }

} // namespace engine
