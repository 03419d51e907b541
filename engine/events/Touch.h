#pragma once

#include "engine/base/PoolAllocator.h"
#include "engine/base/Types.h"

#include <vector>

namespace engine {

// One finger (or the mouse) on the screen, in design coordinates with y up.
struct Touch {
    int id = 0;
    Vec2 location{0.0f, 0.0f};
    Vec2 previousLocation{0.0f, 0.0f};
    Vec2 startLocation{0.0f, 0.0f};
    double time = 0.0; // seconds on the director's clock when it happened

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
    int getId() const { return id; }
};

// The touches of one event; a frame's taps reuse the pool's blocks.
using TouchList = std::vector<Touch, PoolAllocator<Touch>>;

} // namespace engine
