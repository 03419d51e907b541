/*
 * Checks how a text label is measured and drawn, using a real font file. Measuring tests compare
 * content sizes, in one case against the image the rasterizer makes for the same text. Drawing
 * tests put the label in a running scene, draw one frame into a recording renderer and look at the
 * quad and its texture. The renderer is a local of the test, so it is detached from the director
 * as soon as the frame is drawn.
 */
#include "engine/scene/Label.h"

#include "engine/base/Log.h"
#include "engine/renderer/FontCache.h"
#include "engine/renderer/TextRasterizer.h"
#include "engine/scene/Scene.h"
#include "platform/headless/RenderTestScenes.h"
#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace {

using testing_support::quadBounds;
using testing_support::RecordingRenderer;

class LabelTest : public testing_support::EngineTest {
protected:
    // Drops a sink that still points at a test's local vector, even when a failed ASSERT skipped
    // the reset in the test body.
    void TearDown() override {
        engine::setLogSink({});
        EngineTest::TearDown();
    }
    static std::string font() { return sim::test_scene::labelFontFile(); }
};

// Label and rasterizer use the same font file at the same size, so the sizes must agree exactly,
// with no tolerance. If they differed, the text would be stretched or cut in its box. "Für Elise"
// brings in a character outside ASCII.
TEST_F(LabelTest, TheMeasuredSizeIsTheBoxTheTextIsDrawnInto) {
    const char* texts[] = {"A", "LEVEL SELECT", "Für Elise", "999"};
    for (const char* text : texts) {
        engine::Label* label = engine::Label::createWithTTF(text, font(), 32);
        TTF_Font* ttf = engine::FontCache::getInstance().getFont(font(), 32);
        ASSERT_NE(ttf, nullptr) << "the test font " << font();
        std::optional<engine::Image> image = engine::rasterizeText(ttf, text);
        ASSERT_TRUE(image) << text;
        EXPECT_EQ(label->getContentSize().width, static_cast<float>(image->width)) << text;
        EXPECT_EQ(label->getContentSize().height, static_cast<float>(image->height)) << text;
    }
}

TEST_F(LabelTest, LongerTextMeasuresWiderAndALargerSizeTaller) {
    engine::Label* label = engine::Label::createWithTTF("ABC", font(), 32);
    // A copy, so the later changes to the label don't alter it.
    engine::Size three = label->getContentSize();
    label->setString("ABCDEF");
    // Six letters instead of three, and then 64 points instead of 32, should come to about double.
    // The factor 1.8 leaves room for letter widths and rounding.
    EXPECT_GT(label->getContentSize().width, three.width * 1.8f);
    label->setFontSize(64);
    EXPECT_GT(label->getContentSize().height, three.height * 1.8f);
}

// Scale belongs to the node's transform: the bounding box grows by 1.1 while the content size,
// which layout code reads, stays as measured.
TEST_F(LabelTest, HorizontalScaleWidensTheBoundsButNotTheMeasuredSize) {
    engine::Label* label = engine::Label::createWithTTF("TITLE", font(), 32);
    engine::Size measured = label->getContentSize();
    label->setScaleX(1.1f);
    EXPECT_EQ(label->getContentSize(), measured);
    EXPECT_NEAR(label->getBoundingBox().size.width, measured.width * 1.1f, 0.01f);
}

TEST_F(LabelTest, TheTextIsDrawnAsOneTintedQuadOverItsBoxWithoutAGLContext) {
    engine::Label* label = engine::Label::createWithTTF("Hi", font(), 25);
    label->setTextColor({255, 255, 255, 255});
    label->setOpacity(128);
    // Anchoring at the right end means that the quad's right edge, not its left, must land on x =
    // 359 whatever the text's width.
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(359, 25);
    runNewScene()->addChild(label);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().drawScene();
    director().setRenderer(nullptr);
    ASSERT_EQ(renderer.draws.size(), 1u);
    ASSERT_EQ(renderer.draws[0].quads.size(), 1u);
    engine::Size size = label->getContentSize();
    engine::Rect bounds = quadBounds(renderer.draws[0].quads[0]);
    EXPECT_FLOAT_EQ(bounds.origin.x + bounds.size.width, 359.0f) << "anchored at its right end";
    EXPECT_EQ(bounds.size, size);
    // White at opacity 128 comes out as 128 in all four channels because the colour is
    // premultiplied: 255 * 128 / 255 = 128.
    EXPECT_EQ(renderer.draws[0].quads[0].corners[0].color, (engine::Color4B{128, 128, 128, 128}));
    // The texture is as wide as the quad, so one texel covers one unit.
    EXPECT_EQ(renderer.draws[0].texture->getPixelsWide(), static_cast<int>(size.width));
}

// Both labels ask for the same file at the same size, yet one line is logged, so a screen full of
// labels can't flood the log. The labels still exist, with size 0 x 0, and callers need no null
// check for this case.
TEST_F(LabelTest, AFontThatCannotBeOpenedIsLoggedOnceAndLeavesAnEmptyLabel) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view, std::string_view text) { lines.emplace_back(text); });
    engine::Label* first = engine::Label::createWithTTF("text", "no_such_font.ttf", 32);
    engine::Label* second = engine::Label::createWithTTF("more", "no_such_font.ttf", 32);
    EXPECT_EQ(first->getContentSize(), (engine::Size{0, 0}));
    EXPECT_EQ(second->getContentSize(), (engine::Size{0, 0}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_font.ttf"), std::string::npos);
    engine::setLogSink({});
}

TEST_F(LabelTest, DimensionsGiveABoxTheTextIsAlignedIn) {
    engine::Label* label = engine::Label::createWithTTF("ok", font(), 20);
    // Taken as the text's own width, which stays separate from the box set on the next line.
    float textWidth = label->getTextSize().width;
    label->setDimensions(200, 0);
    label->setHorizontalAlignment(engine::TextHAlignment::Right);
    label->setAnchorPoint({0, 0});
    EXPECT_EQ(label->getContentSize().width, 200.0f);
    runNewScene()->addChild(label);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().drawScene();
    director().setRenderer(nullptr);
    ASSERT_EQ(renderer.allQuads().size(), 1u);
    // The quad covers just the text and not the 200 wide box, so aligned right it begins at 200
    // minus the text's width. With anchor and position at zero, drawn and node coordinates
    // coincide.
    EXPECT_FLOAT_EQ(quadBounds(renderer.allQuads()[0]).origin.x, 200.0f - textWidth);
}

} // namespace
