/*
 * Helpers that size, fit and build the nine-slice renderers behind picture widgets.
 */
#include "engine/ui/PictureFit.h"

namespace engine::ui {

Size pictureSize(const Sprite& sprite) {
    const SpriteFrame* frame = sprite.getSpriteFrame();
    return frame ? frame->getOriginalSize() : Size{};
}

void fitPicture(Scale9Sprite& picture, const Size& content, bool scale9) {
    const Size natural = pictureSize(picture);
    picture.setPosition(content.width / 2, content.height / 2);
    // An empty picture also takes this path, which avoids dividing by zero.
    if (scale9 || natural.width <= 0 || natural.height <= 0) {
        picture.setContentSize(content);
        picture.setScale(1.0f);
        return;
    }
    // A 100 by 50 picture on 200 by 200 content keeps its size and gets scales 2 and 4.
    picture.setContentSize(natural);
    picture.setScale(content.width / natural.width, content.height / natural.height);
}

RefPtr<Scale9Sprite> makePicture(const std::string& frameName, const Rect& capInsets) {
    RefPtr<Scale9Sprite> picture =
        frameName.empty() ? Scale9Sprite::create() : Scale9Sprite::createWithSpriteFrameName(frameName, capInsets);
    picture->setCapInsets(capInsets);
    return picture;
}

} // namespace engine::ui
