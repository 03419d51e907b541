/*
 * Holds one frame and turns it into a single textured quad at draw time. Setting a frame also
 * resizes the node to the frame's original size, while drawing covers just the trimmed part,
 * placed inside that size. Without a frame or its texture, draw submits nothing.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Create.h"

#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/SpriteFrameCache.h"

#include <utility>

namespace engine {

Sprite* Sprite::create() { return createInitialized<Sprite>(); }

Sprite* Sprite::createWithSpriteFrameName(std::string_view frameName) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Sprite::setSpriteFrame(std::string_view frameName) {
    frameName_ = &internName(frameName);
    frame_ = SpriteFrameCache::getInstance().getSpriteFrameByName(*frameName_);
    // A null result drops the old picture but leaves the content size as it was.
    if (frame_) setContentSize(frame_->getOriginalSize());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (frame_) setContentSize(frame_->getOriginalSize());
}

// Needs a non-null frame_, which draw checks first. The trimmed picture is centred in the original
// size, then moved by the offset: 100 wide, trimmed to 60, offset 5 gives x = 20 + 5 = 25.
Rect Sprite::getFrameArea() const {
    const Size& original = frame_->getOriginalSize();
    const Size& trimmed = frame_->getRect().size;
    Vec2 origin((original.width - trimmed.width) / 2.0f + frame_->getOffset().x,
                (original.height - trimmed.height) / 2.0f + frame_->getOffset().y);
    return {origin, trimmed};
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (!frame_ || !frame_->getTexture()) return;
    const Size& trimmed = frame_->getRect().size;
    QuadTexCoords uv = frameTexCoords(*frame_, Rect{{0.0f, 0.0f}, trimmed});
    // Flips swap texture corners only, so the quad stays put; with both on, corner 0 trades with 2
    // and 1 with 3.
    if (flippedX_) {
        std::swap(uv.corners[0], uv.corners[1]);
        std::swap(uv.corners[2], uv.corners[3]);
    }
    if (flippedY_) {
        std::swap(uv.corners[0], uv.corners[3]);
        std::swap(uv.corners[1], uv.corners[2]);
    }
    Quad quad = makeQuad(state.transform, getFrameArea(), uv, premultipliedColor(state.color, state.opacity));
    renderer.drawQuads(frame_->getTexture(), program_.get(), {&quad, 1});
}

void Sprite::copySpriteSettingsTo(Sprite& target) const {
    copySettingsTo(target);
    // Assigned directly, not through setSpriteFrame, so the target's content size isn't reset to
    // the frame's.
    target.frame_ = frame_;
    target.frameName_ = frameName_;
    target.flippedX_ = flippedX_;
    target.flippedY_ = flippedY_;
    target.program_ = program_;
}

Node* Sprite::clone() const {
    Sprite* copy = create();
    if (copy) copySpriteSettingsTo(*copy);
    return copy;
}

} // namespace engine
