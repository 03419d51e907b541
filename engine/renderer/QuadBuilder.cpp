/*
 * Computes a textured quad's four vertices: world positions, premultiplied colour and texture
 * coordinates. Corners run bottom-left, bottom-right, top-right, top-left throughout, because
 * makeQuad pairs positions with coordinates by index. Texture y grows downwards and node y
 * upwards, so a frame's larger y goes with the lower edge of the quad.
 */
#include "engine/renderer/QuadBuilder.h"

#include "engine/scene/SpriteFrame.h"

#include <glm/vec4.hpp>

namespace engine {

Color4B premultipliedColor(const Color3B& color, std::uint8_t opacity) {
    auto scale = [opacity](std::uint8_t channel) { return static_cast<std::uint8_t>((channel * opacity + 127) / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

Vec2 frameTexCoord(const SpriteFrame& frame, float frameX, float frameY) {
    const Texture2D* texture = frame.getTexture();
    // Without a texture, or with one of no size, the divisor is 1, which avoids a division by
    // zero.
    float width = texture && texture->getPixelsWide() > 0 ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    float height = texture && texture->getPixelsHigh() > 0 ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    const Rect& rect = frame.getRect();
    // For a rotated frame rect.size keeps the unrotated size. A 40 × 30 frame stored at (100, 50)
    // covers 30 × 40 pixels there: its top-left corner maps to (130, 50) and its bottom-right to
    // (100, 90), before the division by the texture size.
    if (!frame.isRotated()) {
        return {(rect.origin.x + frameX) / width, (rect.origin.y + frameY) / height};
    }
    // Stored turned 90° clockwise: the frame's left column is the region's top row.
    return {(rect.origin.x + rect.size.height - frameY) / width, (rect.origin.y + frameX) / height};
}

QuadTexCoords frameTexCoords(const SpriteFrame& frame, const Rect& area) {
    float left = area.origin.x;
    float top = area.origin.y;
    float right = left + area.size.width;
    float bottom = top + area.size.height;
    return {{frameTexCoord(frame, left, bottom), frameTexCoord(frame, right, bottom), frameTexCoord(frame, right, top),
             frameTexCoord(frame, left, top)}};
}

QuadTexCoords wholeTexture() { return {{{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}}; }

Quad makeQuad(const Mat4& transform, const Rect& local, const QuadTexCoords& texCoords, const Color4B& color) {
    float x0 = local.origin.x;
    float y0 = local.origin.y;
    float x1 = x0 + local.size.width;
    float y1 = y0 + local.size.height;
    const Vec2 points[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        // The 1 in w lets the transform's translation apply. The resulting w is dropped without a
        // division, so `transform` has to be affine.
        glm::vec4 world = transform * glm::vec4(points[i], 0.0f, 1.0f);
        quad.corners[i].position = Vec3(world.x, world.y, world.z);
        quad.corners[i].color = color;
        quad.corners[i].texCoord = texCoords.corners[i];
    }
    return quad;
}

} // namespace engine
