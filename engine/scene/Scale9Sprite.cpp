#include "engine/scene/Scale9Sprite.h"

#include <new>

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new (std::nothrow) Scale9Sprite();
    if (sprite && sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    if (!sprite) return nullptr;
    sprite->Sprite::setSpriteFrame(frameName);
    sprite->setCapInsets(capInsets);
    return sprite;
}

void Scale9Sprite::setSpriteFrame(const std::string& frameName) {
    Size keep = getContentSize();
    Sprite::setSpriteFrame(frameName);
    if (keep.width > 0 || keep.height > 0) setContentSize(keep);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    Size keep = getContentSize();
    Sprite::setSpriteFrame(frame);
    if (keep.width > 0 || keep.height > 0) setContentSize(keep);
}

void Scale9Sprite::draw(Renderer&, const DrawState&) {}

Node* Scale9Sprite::clone() const {
    Scale9Sprite* copy = create();
    if (copy) {
        copySpriteSettingsTo(*copy);
        copy->capInsets_ = capInsets_;
    }
    return copy;
}

} // namespace engine
