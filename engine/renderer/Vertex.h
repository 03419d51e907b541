#pragma once

#include "engine/base/Types.h"

#include <type_traits>

namespace engine {

// One corner as the GPU reads it: world position (design units, z towards
// the eye), premultiplied colour, texture coordinate.
struct Vertex {
    Vec3 position{0.0f, 0.0f, 0.0f};
    Color4B color;
    Vec2 texCoord{0.0f, 0.0f};
};

// Corners in the order bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vertex corners[4];
};

static_assert(std::is_trivially_copyable_v<Quad>);
static_assert(sizeof(Vertex) == 24, "the vertex layout the shaders' attributes expect");

} // namespace engine
