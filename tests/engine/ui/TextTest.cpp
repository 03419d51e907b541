/*
 * Checks the two ways a text gets its size: measured from its string until a custom size is set,
 * and fixed to that box afterwards. A clone has to keep the string, the font and the styling, and
 * so ends up with the same size.
 */
#include "engine/ui/Text.h"

#include "engine/ui/CloneTree.h"
#include "support/EngineTest.h"

#include <string>

using namespace engine;
using engine::ui::Text;
using testing_support::EngineTest;

namespace {

// A real font file is used because the sizes checked below come from measuring its glyphs.
const std::string kFont = std::string(TESSAVO_RESOURCES) + "/res/fonts/calibri.ttf";

class TextTest : public EngineTest {};

TEST_F(TextTest, ATextTakesTheMeasuredSizeOfItsStringAndFollowsChanges) {
    Text* text = Text::create("LV.7", kFont, 32);
    const Size first = text->getContentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_GT(first.height, 0);
    text->setString("LV.7 and some more");
    // Only growth is checked, as exact glyph widths depend on the font and the text library.
    EXPECT_GT(text->getContentSize().width, first.width);
    EXPECT_EQ(text->getContentSize(), text->getAutoRenderSize());
}

TEST_F(TextTest, ACustomSizeBecomesTheTextsBoxAndStaysWhenTheTextChanges) {
    Text* text = Text::create("99%", kFont, 25);
    text->setContentSize({300, 60});
    // Changing the string after the size is set is the point here: a measured size would replace
    // the 300 x 60 box.
    text->setString("100%");
    EXPECT_EQ(text->getContentSize(), (Size{300, 60}));
    EXPECT_EQ(text->getVirtualRenderer()->getDimensions(), (Size{300, 60}));
    EXPECT_EQ(text->getVirtualRenderer()->getPosition(), Vec2(150, 30));
}

TEST_F(TextTest, ACloneKeepsTheStringFontSizeColourAndAlignment) {
    Text* text = Text::create("SECRET GARDEN", kFont, 32);
    text->setTextColor({10, 20, 30, 200});
    text->setTextHorizontalAlignment(TextHAlignment::Right);
    text->setScaleX(1.1f);
    RefPtr<Node> copy(ui::cloneTree(*text));
    auto* clone = dynamic_cast<Text*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getString(), "SECRET GARDEN");
    EXPECT_EQ(clone->getFontName(), kFont);
    EXPECT_FLOAT_EQ(clone->getFontSize(), 32);
    EXPECT_EQ(clone->getTextColor(), (Color4B{10, 20, 30, 200}));
    EXPECT_EQ(clone->getTextHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_FLOAT_EQ(clone->getScaleX(), 1.1f);
    EXPECT_EQ(clone->getContentSize(), text->getContentSize());
}

} // namespace
