/*
 * Checks how a nine-slice sprite cuts its picture and lays out the pieces. Each drawing goes
 * through drawn, which puts the sprite in a new scene and returns the quads of one frame. The cap
 * insets give the stretchable middle as a rectangle in the picture; what lies around it forms the
 * caps. Slices arrive row by row from the bottom, left to right, and slices of no width or height
 * are left out.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using testing_support::quadBounds;
using testing_support::RecordingRenderer;

class Scale9SpriteTest : public testing_support::EngineTest {
protected:
    // A `width` × `height` sheet holding only this frame.
    static engine::SpriteFrame* frame(float width, float height) {
        // The frame fills its texture, so texture coordinates are plain fractions of the picture.
        auto* texture = engine::Texture2D::create("sheet", static_cast<int>(width), static_cast<int>(height));
        return engine::SpriteFrame::create(texture, {{0, 0}, {width, height}}, false, {0, 0}, {width, height});
    }

    std::vector<engine::Quad> drawn(engine::Scale9Sprite* sprite) {
        engine::Scene* scene = runNewScene();
        // With the anchor in the corner and the position left at zero, the quads' bounds can be
        // read as the sprite's own coordinates.
        sprite->setAnchorPoint({0, 0});
        scene->addChild(sprite);
        director().setRenderer(&renderer_);
        director().drawScene();
        director().setRenderer(nullptr);
        return renderer_.allQuads();
    }

    RecordingRenderer renderer_;
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    auto* panel = engine::Scale9Sprite::create();
    panel->setSpriteFrame(frame(30, 30));
    panel->setCapInsets({{10, 10}, {10, 10}});
    panel->setContentSize({300, 150});
    std::vector<engine::Quad> quads = drawn(panel);
    ASSERT_EQ(quads.size(), 9u);
    // The insets leave caps of 30 - 10 - 10 = 10 on every side, so the centre gets 300 - 20 = 280
    // by 150 - 20 = 130. Index 4 is the centre.
    const Rect expected[9] = {
        {{0, 0}, {10, 10}},   {{10, 0}, {280, 10}},   {{290, 0}, {10, 10}},
        {{0, 10}, {10, 130}}, {{10, 10}, {280, 130}}, {{290, 10}, {10, 130}},
        {{0, 140}, {10, 10}}, {{10, 140}, {280, 10}}, {{290, 140}, {10, 10}},
    };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(quadBounds(quads[static_cast<std::size_t>(i)]), expected[i]) << "slice " << i;
    // The centre slice shows exactly the picture's middle third.
    EXPECT_FLOAT_EQ(quads[4].corners[0].texCoord.x, 10.0f / 30.0f);
    // Corner 0 is the bottom left and corner 2 the top right. As v grows downwards in the picture,
    // the slice's top has the smaller v, 10 / 30, and its bottom 20 / 30.
    EXPECT_FLOAT_EQ(quads[4].corners[2].texCoord.x, 20.0f / 30.0f);
    EXPECT_FLOAT_EQ(quads[4].corners[2].texCoord.y, 10.0f / 30.0f);
    EXPECT_FLOAT_EQ(quads[4].corners[0].texCoord.y, 20.0f / 30.0f);
    // The bottom row of the node shows the picture's bottom rows (largest v).
    EXPECT_FLOAT_EQ(quads[0].corners[0].texCoord.y, 1.0f);
}

TEST_F(Scale9SpriteTest, ALinkLineWithInsetsOfFullHeightStretchesOnlyAlongItsLength) {
    // The game's link line: insets x 12, y 0, width 47, height 59 on a 71 × 59 picture.
    auto* line = engine::Scale9Sprite::create();
    line->setSpriteFrame(frame(71, 59));
    // The right cap is 71 - 12 - 47 = 12 wide, so the middle gets 250 - 24 = 226 and the right cap
    // starts at 238. Nothing remains above or below the insets, which leaves one row of three
    // slices.
    line->setCapInsets({{12, 0}, {47, 59}});
    line->setContentSize({250, 59});
    std::vector<engine::Quad> quads = drawn(line);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quadBounds(quads[0]), (Rect{{0, 0}, {12, 59}}));
    EXPECT_EQ(quadBounds(quads[1]), (Rect{{12, 0}, {226, 59}}));
    EXPECT_EQ(quadBounds(quads[2]), (Rect{{238, 0}, {12, 59}}));
}

TEST_F(Scale9SpriteTest, CapsWiderThanTheContentShrinkTogetherInsteadOfOverlapping) {
    auto* panel = engine::Scale9Sprite::create();
    panel->setSpriteFrame(frame(30, 30));
    panel->setCapInsets({{10, 10}, {10, 10}});
    // The side caps want 10 + 10 in a width of 10, so both are halved to 5 and the centre column
    // vanishes: two columns by three rows make 6. The height of 30 still fits its caps, so they
    // keep their 10.
    panel->setContentSize({10, 30});
    std::vector<engine::Quad> quads = drawn(panel);
    ASSERT_EQ(quads.size(), 6u) << "no centre column is left";
    EXPECT_EQ(quadBounds(quads[0]), (Rect{{0, 0}, {5, 10}}));
    EXPECT_EQ(quadBounds(quads[1]), (Rect{{5, 0}, {5, 10}}));
}

// A failed look-up still gives a usable sprite: it takes insets and a content size, and simply
// yields no quads.
TEST_F(Scale9SpriteTest, AMissingFrameDrawsNothing) {
    auto* panel = engine::Scale9Sprite::createWithSpriteFrameName("no_such_frame.png", {{10, 10}, {10, 10}});
    panel->setContentSize({100, 100});
    EXPECT_TRUE(drawn(panel).empty());
}

} // namespace
