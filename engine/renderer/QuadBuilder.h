#pragma once

#include "engine/base/Types.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class SpriteFrame;

// Texture coordinates of a quad's corners (bottom-left, bottom-right,
// top-right, top-left).
struct QuadTexCoords {
    Vec2 corners[4];
};

// Colour and opacity as the vertices carry them: premultiplied by alpha, as
// every texture is.
Color4B premultipliedColor(const Color3B& color, std::uint8_t opacity);

// The texture coordinate of a point of a frame, given in the frame's own
// pixels from its top-left corner (as if the frame were not rotated).
Vec2 frameTexCoord(const SpriteFrame& frame, float frameX, float frameY);

// The coordinates of the frame's pixel rectangle `area` (from the frame's
// top-left, y down), following the frame's rotation in its sheet.
QuadTexCoords frameTexCoords(const SpriteFrame& frame, const Rect& area);

// The whole texture, its top row at the top of the quad.
QuadTexCoords wholeTexture();

// A quad covering `local` (node space, y up) transformed by `transform` into
// world space.
Quad makeQuad(const Mat4& transform, const Rect& local, const QuadTexCoords& texCoords, const Color4B& color);

} // namespace engine
