#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <unordered_map>

namespace engine {

// Sprite frames by name, registered from the sheets' frame lists.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void resetInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // None, logged once per name, when the name is unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFrames() { frames_.clear(); }
    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace engine
