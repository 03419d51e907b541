/*
 * Draws strings from a strip of equal cells and checks the quads that reach a recording renderer.
 * SetUp registers the strip as the frame "digits.png", which labels look up by name, so no picture
 * file is needed. Tests about drawing pass their label to drawn, which runs one scene with it and
 * returns the quads; the others read the content size directly.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace {

using testing_support::quadBounds;
using testing_support::RecordingRenderer;

class LabelAtlasTest : public testing_support::EngineTest {
protected:
    // The strip starts at y = 100 and not at the sheet's corner, so a label that ignored the
    // frame's offset would get wrong texture coordinates.
    void SetUp() override {
        EngineTest::SetUp();
        // Ten 20 × 30 digits in a 200 × 30 strip at (0, 100) of a 256 × 256 sheet.
        auto* sheet = engine::Texture2D::create("hud", 256, 256);
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(sheet, {{0, 100}, {200, 30}}, false, {0, 0}, {200, 30}), "digits.png");
    }
    void TearDown() override {
        engine::setLogSink({});
        EngineTest::TearDown();
    }

    // The renderer is a local that the director knows by pointer, so it is detached before the
    // function returns. The quads are handed back by value and outlive it.
    std::vector<engine::Quad> drawn(engine::LabelAtlas* label) {
        runNewScene()->addChild(label);
        RecordingRenderer renderer;
        director().setRenderer(&renderer);
        director().drawScene();
        director().setRenderer(nullptr);
        return renderer.allQuads();
    }
};

TEST_F(LabelAtlasTest, TheContentIsOneCellPerCharacter) {
    engine::LabelAtlas* label = engine::LabelAtlas::create("000345", "digits.png", 20, 30, '0');
    EXPECT_EQ(label->getContentSize(), (engine::Size{120, 30}));
    // The size must follow the new string: 6 cells of 20 give 120, 7 give 140.
    label->setString("1234567");
    EXPECT_EQ(label->getContentSize(), (engine::Size{140, 30}));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0));
}

// The cell index is the character code minus that of '0'. For '9' the left edge is 9 * 20 = 180,
// so u is 180 / 256. Corner 0 is the bottom left and v grows downwards, which puts the strip's
// bottom at 130 and its top at 100.
TEST_F(LabelAtlasTest, EachCharacterShowsTheCellOfItsCodeFromTheStartCharacter) {
    std::vector<engine::Quad> quads = drawn(engine::LabelAtlas::create("907", "digits.png", 20, 30, '0'));
    ASSERT_EQ(quads.size(), 3u);
    const int digits[3] = {9, 0, 7};
    for (int i = 0; i < 3; ++i) {
        const engine::Quad& q = quads[static_cast<std::size_t>(i)];
        EXPECT_EQ(quadBounds(q), (engine::Rect{{20.0f * static_cast<float>(i), 0}, {20, 30}})) << i;
        EXPECT_FLOAT_EQ(q.corners[0].texCoord.x, 20.0f * static_cast<float>(digits[i]) / 256.0f) << i;
        EXPECT_FLOAT_EQ(q.corners[2].texCoord.y, 100.0f / 256.0f) << "top of the strip";
        EXPECT_FLOAT_EQ(q.corners[0].texCoord.y, 130.0f / 256.0f) << "bottom of the strip";
    }
}

// '/' comes right before '0' in ASCII, which makes its index -1. It yields no quad but still takes
// up its 20 units, so '2' starts at 2 * 20 = 40.
TEST_F(LabelAtlasTest, ACharacterOutsideTheMapLeavesItsCellEmpty) {
    std::vector<engine::Quad> quads = drawn(engine::LabelAtlas::create("1/2", "digits.png", 20, 30, '0'));
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quadBounds(quads[1]).origin.x, 40.0f) << "the '2' stays in the third cell";
}

TEST_F(LabelAtlasTest, AMissingPictureIsLoggedAndDrawsNothing) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view, std::string_view text) { lines.emplace_back(text); });
    engine::LabelAtlas* label = engine::LabelAtlas::create("12", "no_digits.png", 20, 30, '0');
    // The size comes from the text and the given cell, 2 * 20 by 30, and doesn't depend on the
    // picture being found.
    EXPECT_EQ(label->getContentSize(), (engine::Size{40, 30}));
    EXPECT_TRUE(drawn(label).empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("no_digits.png"), std::string::npos);
    engine::setLogSink({});
}

} // namespace
