#pragma once

#include "engine/animation/ArmatureData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace engine {

// One bone of an armature: a node named after the bone, showing one of its
// sprite frames (its displays) centred on its origin. Child bones are its
// children.
class Bone : public Node {
public:
    static Bone* create(const BoneData& data);

    // Overwrites position, scale, rotation, opacity and the display shown.
    void applyPose(const BonePose& pose);
    // -1 when nothing shows.
    int getDisplayIndex() const { return displayIndex_; }
    Sprite* getDisplay() const { return display_.get(); }

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    Bone() = default;
    using Node::init;
    bool init(const BoneData& data);

private:
    void showDisplay(int index);

    std::vector<std::string> displays_;
    RefPtr<Sprite> display_;
    int displayIndex_ = -1;
};

} // namespace engine
