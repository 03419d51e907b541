#pragma once

#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

// The size of the sprite's frame as drawn untrimmed; zero without a frame.
Size pictureSize(const Sprite& sprite);

// Makes a picture renderer cover a widget's content rectangle: centred on it;
// nine-sliced, it takes the content size itself; otherwise it keeps its
// picture's size and is scaled to fit, so the picture is stretched evenly.
void fitPicture(Scale9Sprite& picture, const Size& content, bool scale9);

// A fresh nine-slice renderer for a sprite-frame name; "" gives one without a picture.
RefPtr<Scale9Sprite> makePicture(const std::string& frameName, const Rect& capInsets);

} // namespace engine::ui
