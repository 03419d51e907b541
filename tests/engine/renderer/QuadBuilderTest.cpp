/*
 * Checks the arithmetic that turns a sprite frame, a colour and a node transform into the vertices
 * of a quad. Positions have y upwards while texture rows count downwards from the top, so the
 * tests pin down which corner gets which texture coordinate.
 */
#include "engine/renderer/QuadBuilder.h"

#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Vec2;

class QuadBuilderTest : public testing_support::EngineTest {};

struct TexCoordCase {
    const char* what;
    bool rotated;
    Vec2 framePoint; // frame pixels from its top-left
    Vec2 expected;   // texture coordinate, sheet 100 × 200
};

TEST_F(QuadBuilderTest, FramePointsMapToTheirSheetPixelsUprightOrStoredTurned) {
    // A 20 × 10 picture at (30, 40) in the sheet; turned, it covers 10 × 20 there.
    const TexCoordCase cases[] = {
        {"upright top-left", false, {0, 0}, {30.0f / 100, 40.0f / 200}},
        {"upright bottom-right", false, {20, 10}, {50.0f / 100, 50.0f / 200}},
        {"turned top-left is the region's top-right", true, {0, 0}, {40.0f / 100, 40.0f / 200}},
        {"turned top-right is the region's bottom-right", true, {20, 0}, {40.0f / 100, 60.0f / 200}},
        {"turned bottom-left is the region's top-left", true, {0, 10}, {30.0f / 100, 40.0f / 200}},
        {"turned bottom-right is the region's bottom-left", true, {20, 10}, {30.0f / 100, 60.0f / 200}},
    };
    auto* sheet = engine::Texture2D::create("sheet", 100, 200);
    for (const TexCoordCase& c : cases) {
        auto* frame = engine::SpriteFrame::create(sheet, {{30, 40}, {20, 10}}, c.rotated, {0, 0}, {20, 10});
        // For a turned frame the point (x, y) lies at sheet pixel (30 + 10 - y, 40 + x): the
        // picture's x runs down the sheet and its y runs leftwards. So (20, 0) lands on (40, 60).
        Vec2 uv = engine::frameTexCoord(*frame, c.framePoint.x, c.framePoint.y);
        EXPECT_FLOAT_EQ(uv.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(uv.y, c.expected.y) << c.what;
    }
}

TEST_F(QuadBuilderTest, VertexColoursArePremultipliedByOpacity) {
    const struct {
        engine::Color3B color;
        std::uint8_t opacity;
        engine::Color4B expected;
    } cases[] = {
        {{255, 255, 255}, 255, {255, 255, 255, 255}},
        {{255, 128, 0}, 128, {128, 64, 0, 128}},
        {{200, 100, 50}, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Each channel is scaled by opacity / 255: 128 × 128 / 255 is 64.25, stored as 64. At
        // opacity 0 the colour vanishes as well as the alpha.
        EXPECT_EQ(engine::premultipliedColor(c.color, c.opacity), c.expected) << int(c.opacity);
    }
}

TEST_F(QuadBuilderTest, AQuadIsPlacedByTheNodeTransform) {
    engine::Mat4 transform = glm::translate(engine::Mat4(1.0f), engine::Vec3(100, 50, 0));
    transform = glm::scale(transform, engine::Vec3(2, 3, 1));
    engine::Quad quad = engine::makeQuad(transform, {{1, 1}, {10, 10}}, engine::wholeTexture(), {});
    // The scale applies before the translation: (1, 1) becomes (2 + 100, 3 + 50), and the opposite
    // corner (11, 11) becomes (22 + 100, 33 + 50).
    EXPECT_EQ(quad.corners[0].position, engine::Vec3(102, 53, 0));
    EXPECT_EQ(quad.corners[2].position, engine::Vec3(122, 83, 0));
    // The top of the picture (texture row 0) is at the top of the quad.
    EXPECT_EQ(quad.corners[3].texCoord, Vec2(0, 0));
    // Corner 0 is the bottom left, so it takes the last texture row, v = 1.
    EXPECT_EQ(quad.corners[0].texCoord, Vec2(0, 1));
}

} // namespace
