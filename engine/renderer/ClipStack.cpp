/*
 * Keeps each clip already intersected with those below it, so the top entry alone is the clip in
 * force and a pop brings back the parent's without recomputing. toPixels turns such a rectangle
 * into a whole-pixel scissor box.
 */
#include "engine/renderer/ClipStack.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect intersectRects(const Rect& a, const Rect& b) {
    float left = std::max(a.origin.x, b.origin.x);
    float bottom = std::max(a.origin.y, b.origin.y);
    float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rectangles that don't meet get size zero, not a negative one, so whatever is intersected
    // with the result is empty too.
    return {{left, bottom}, {std::max(0.0f, right - left), std::max(0.0f, top - bottom)}};
}

void ClipStack::push(const Rect& worldRect) {
    stack_.push_back(stack_.empty() ? worldRect : intersectRects(stack_.back(), worldRect));
}

void ClipStack::pop() {
    if (!stack_.empty()) stack_.pop_back();
}

PixelRect ClipStack::toPixels(const Rect& world, const Size& designSize, int pixelsWide, int pixelsHigh) {
    float sx = designSize.width > 0 ? static_cast<float>(pixelsWide) / designSize.width : 1.0f;
    float sy = designSize.height > 0 ? static_cast<float>(pixelsHigh) / designSize.height : 1.0f;
    // A tiny tolerance keeps exact edges (100.0 × 1.0) from rounding a pixel outwards.
    constexpr float kEpsilon = 1e-3f;
    // A 1280-wide design on 1920 pixels has sx 1.5: x from 10.5 to 20.5 becomes 15.75 to 30.75, so
    // x0 is 15 and x1 is 31.
    int x0 = static_cast<int>(std::floor(world.origin.x * sx + kEpsilon));
    int y0 = static_cast<int>(std::floor(world.origin.y * sy + kEpsilon));
    int x1 = static_cast<int>(std::ceil((world.origin.x + world.size.width) * sx - kEpsilon));
    int y1 = static_cast<int>(std::ceil((world.origin.y + world.size.height) * sy - kEpsilon));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace engine
