#pragma once

#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <string>

namespace testing_support {

// Registers a sprite frame of the given size on a texture of its own, as a
// loaded sprite sheet would; nothing is decoded or drawn.
inline engine::SpriteFrame* registerTestFrame(const std::string& name, float width, float height) {
    auto* texture = engine::Texture2D::create(name, static_cast<int>(width), static_cast<int>(height));
    auto* frame = engine::SpriteFrame::create(texture, {{0, 0}, {width, height}}, false, {0, 0}, {width, height});
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
    return frame;
}

} // namespace testing_support
