/*
 * Hands the arguments of create through createInitialized, a friend that can reach the private
 * constructor and init, and init stores them unchecked and returns true, so a caller passing no
 * texture still gets a frame without one.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Create.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createInitialized<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

} // namespace engine
