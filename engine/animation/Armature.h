#pragma once

#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/Bone.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// A skeletal animation node made from armature data that the
// ArmatureDataManager has loaded: one Bone child per bone, posed by its
// animation. Its origin is the armature's origin (bones stand around it).
class Armature : public Node {
public:
    // Data by armature name; unknown names are logged and give an armature
    // without bones, whose movements complete at once.
    static Armature* create(const std::string& name);

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // None for an unknown bone.
    Bone* getBone(const std::string& boneName) const;
    const std::string& getArmatureName() const { return armatureName_; }

    // Steps the animation; scheduled while a movement plays.
    void update(float dt) override;

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    Armature() = default;
    using Node::init;
    bool init(const std::string& name);

private:
    void buildBones(const ArmatureData& data);

    std::string armatureName_;
    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    std::map<std::string, RefPtr<Bone>> bones_;
};

} // namespace engine
