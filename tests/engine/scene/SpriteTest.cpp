/*
 * Puts sprites in a running scene, draws a frame through a renderer that records instead of
 * drawing, and checks the recorded quads, texture and program. Textures are created by size with
 * no picture behind them, since what matters is geometry, colour and texture coordinates. A sprite
 * must be in the scene before the draw, because the director reaches it by walking the scene.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vec2;
using testing_support::quadBounds;
using testing_support::RecordingRenderer;

class SpriteTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        engine::setLogSink({});
        EngineTest::TearDown();
    }

    // The renderer is lent to the director for one draw and taken back, so the director does not
    // keep a pointer to a member that dies with the fixture. The returned reference is renderer_
    // itself, which tests may also read directly.
    RecordingRenderer& draw() {
        director().setRenderer(&renderer_);
        director().drawScene();
        director().setRenderer(nullptr);
        return renderer_;
    }

    RecordingRenderer renderer_;
};

TEST_F(SpriteTest, ATrimmedFrameIsDrawnWhereItsOffsetPutsItInsideItsOriginalSize) {
    auto* sheet = engine::Texture2D::create("sheet", 64, 64);
    // 20 × 10 of a 40 × 30 picture, moved 3 right and 2 up from the centre.
    auto* frame = engine::SpriteFrame::create(sheet, {{0, 0}, {20, 10}}, false, {3, 2}, {40, 30});
    auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(100, 100);
    runNewScene()->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{40, 30}));
    std::vector<engine::Quad> quads = draw().allQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Bottom-left of the content is (80, 85); the trimmed part starts 13 right and 12 up.
    EXPECT_EQ(quadBounds(quads[0]), (Rect{{93, 97}, {20, 10}}));
}

TEST_F(SpriteTest, CascadedOpacityAndTintReachTheVerticesPremultiplied) {
    auto* sheet = engine::Texture2D::create("sheet", 8, 8);
    auto* frame = engine::SpriteFrame::create(sheet, {{0, 0}, {8, 8}}, false, {0, 0}, {8, 8});
    engine::Scene* scene = runNewScene();
    auto* parent = engine::Node::create();
    // Set on the parent, not on the sprite, so that the value has to come down through the tree.
    parent->setOpacity(128);
    auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setColor({255, 0, 128});
    parent->addChild(sprite);
    scene->addChild(parent);
    std::vector<engine::Quad> quads = draw().allQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Each channel is scaled by the opacity: 255 * 128 / 255 = 128 for red, 128 * 128 / 255 =
    // 64.25, stored as 64, for blue, and the alpha is 128 itself.
    EXPECT_EQ(quads[0].corners[0].color, (engine::Color4B{128, 0, 64, 128}));
}

TEST_F(SpriteTest, FlippingMirrorsTheTextureNotThePlace) {
    auto* sheet = engine::Texture2D::create("sheet", 10, 10);
    auto* frame = engine::SpriteFrame::create(sheet, {{0, 0}, {10, 10}}, false, {0, 0}, {10, 10});
    auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setFlippedX(true);
    runNewScene()->addChild(sprite);
    std::vector<engine::Quad> quads = draw().allQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Texture v grows downwards, so an unflipped bottom-left corner would read (0, 1). The flip
    // changes u alone.
    EXPECT_EQ(quads[0].corners[0].texCoord, Vec2(1, 1)) << "bottom-left shows the picture's bottom-right";
    EXPECT_EQ(quads[0].corners[2].texCoord, Vec2(0, 0)) << "top-right shows the picture's top-left";
    // A 10 by 10 sprite centred on the origin spans -5 to 5, flipped or not.
    EXPECT_EQ(quadBounds(quads[0]), (Rect{{-5, -5}, {10, 10}}));
}

TEST_F(SpriteTest, ASpriteGivenAProgramDrawsWithIt) {
    auto* sheet = engine::Texture2D::create("sheet", 8, 8);
    auto* frame = engine::SpriteFrame::create(sheet, {{0, 0}, {8, 8}}, false, {0, 0}, {8, 8});
    auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
    // Built from the engine's own sources, so it differs from the default program by identity, and
    // the pointer check below is what tells them apart.
    auto* program =
        engine::ShaderProgram::createWithSources("mine", engine::ShaderProgram::positionTextureColorVertexSource(),
                                                 engine::ShaderProgram::positionTextureColorFragmentSource());
    sprite->setShaderProgram(program);
    runNewScene()->addChild(sprite);
    ASSERT_EQ(draw().draws.size(), 1u);
    EXPECT_EQ(renderer_.draws[0].program, program);
    EXPECT_EQ(renderer_.draws[0].texture, sheet);
}

TEST_F(SpriteTest, AMissingFrameIsLoggedOnceAndDrawsNothing) {
    int lines = 0;
    // Counts messages whatever their text, so an unrelated log line would fail the test too.
    engine::setLogSink([&lines](std::string_view, std::string_view) { ++lines; });
    auto* sprite = engine::Sprite::createWithSpriteFrameName("missing.png");
    runNewScene()->addChild(sprite);
    draw();
    // The second draw shows that the missing frame is not reported again with each frame.
    draw();
    EXPECT_TRUE(renderer_.draws.empty());
    EXPECT_EQ(lines, 1);
    engine::setLogSink({});
}

} // namespace
