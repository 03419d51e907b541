#include "engine/scene/Sprite.h"

#include "engine/scene/SpriteFrameCache.h"

#include <new>

namespace engine {

Sprite* Sprite::create() {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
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

void Sprite::setSpriteFrame(const std::string& frameName) {
    frameName_ = frameName;
    frame_ = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame_) setContentSize(frame_->getOriginalSize());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (frame_) setContentSize(frame_->getOriginalSize());
}

void Sprite::draw(Renderer&, const DrawState&) {}

void Sprite::copySpriteSettingsTo(Sprite& target) const {
    copySettingsTo(target);
    target.frame_ = frame_;
    target.frameName_ = frameName_;
    target.flippedX_ = flippedX_;
    target.flippedY_ = flippedY_;
}

Node* Sprite::clone() const {
    Sprite* copy = create();
    if (copy) copySpriteSettingsTo(*copy);
    return copy;
}

} // namespace engine
