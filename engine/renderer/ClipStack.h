#pragma once

#include "engine/base/Types.h"

#include <vector>

namespace engine {

// A scissor box in framebuffer pixels (origin bottom-left).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Nested clipping rectangles: each pushed rectangle is intersected with the
// one in force, so a child panel never draws outside its parent's clip.
class ClipStack {
public:
    ClipStack() { stack_.reserve(8); }

    // World (design) rectangle; the result may be empty.
    void push(const Rect& worldRect);
    void pop();
    bool empty() const { return stack_.empty(); }
    std::size_t depth() const { return stack_.size(); }
    // The clip in force, in world coordinates. Only meaningful when not empty.
    const Rect& top() const { return stack_.back(); }
    void clear() { stack_.clear(); }

    // `world` in pixels of a framebuffer that shows the design area stretched
    // (exact fit), rounded outwards so no edge pixel is lost.
    static PixelRect toPixels(const Rect& world, const Size& designSize, int pixelsWide, int pixelsHigh);

private:
    std::vector<Rect> stack_;
};

Rect intersectRects(const Rect& a, const Rect& b);

} // namespace engine
