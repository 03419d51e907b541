/*
 * Builds a tree of bone nodes from shared armature data and hands the per-frame update to its
 * animation object. Unknown data still gives a working node, only without bones.
 */
#include "engine/animation/Armature.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createInitialized<Armature>(name); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    armatureName_ = name;
    setName(name);
    data_ = ArmatureDataManager::getInstance().getArmatureData(name);
    if (data_) {
        buildBones(*data_);
    } else {
        logOnce("armature", "armature:" + name,
                "no armature data named \"" + name + "\" (was its file loaded?); it shows nothing");
    }
    // Comes after buildBones, because the animation's constructor looks the bones up by name.
    animation_ = std::make_unique<ArmatureAnimation>(*this, data_);
    return true;
}

void Armature::buildBones(const ArmatureData& data) {
    for (const BoneData& boneData : data.bones) {
        Bone* bone = Bone::create(boneData);
        if (!bone) continue;
        Node* parent = this;
        // Finds a parent only if it was built earlier, which is why the data lists parents first;
        // an empty or unknown parent name leaves the bone directly under the armature.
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
