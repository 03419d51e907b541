#include "engine/ui/FrameCut.h"

#include <algorithm>

namespace engine::ui {

SpriteFrame* cutFrameColumns(const SpriteFrame& frame, float from, float to) {
    const Size& original = frame.getOriginalSize();
    const Rect& rect = frame.getRect();
    from = std::clamp(from, 0.0f, original.width);
    to = std::clamp(to, from, original.width);
    // Where the trimmed picture lies inside the untrimmed one.
    const float trimmedLeft = (original.width - rect.size.width) / 2.0f + frame.getOffset().x;
    const float keepLeft = std::clamp(from - trimmedLeft, 0.0f, rect.size.width);
    const float keepRight = std::clamp(to - trimmedLeft, keepLeft, rect.size.width);
    const float keptWidth = keepRight - keepLeft;

    Rect cut = rect;
    cut.size.width = keptWidth;
    // A frame stored turned has its columns along the sheet's y axis.
    if (frame.isRotated()) {
        cut.origin.y += keepLeft;
    } else {
        cut.origin.x += keepLeft;
    }
    const Size strip{to - from, original.height};
    const float leftInStrip = trimmedLeft + keepLeft - from;
    const Vec2 offset{leftInStrip - (strip.width - keptWidth) / 2.0f, frame.getOffset().y};
    return SpriteFrame::create(frame.getTexture(), cut, frame.isRotated(), offset, strip);
}

} // namespace engine::ui
