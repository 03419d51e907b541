/*
 * Checks that a text made of picture cells is sized by counting characters, with its renderer kept
 * in the middle, and that a clone keeps the picture, the cell layout and the string.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/ui/CloneTree.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"

using namespace engine;
using engine::ui::TextAtlas;
using testing_support::EngineTest;

namespace {

class TextAtlasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // At 20 columns a cell the picture holds ten cells, enough for '0' to '9' when '0' is the
        // start character.
        testing_support::registerTestFrame("digits.png", 200, 30);
    }
};

TEST_F(TextAtlasTest, ItsSizeIsOneCellPerCharacterAndFollowsTheString) {
    TextAtlas* number = TextAtlas::create("0", "digits.png", 20, 30, '0');
    EXPECT_EQ(number->getContentSize(), (Size{20, 30}));
    number->setString("000345");
    EXPECT_EQ(number->getString(), "000345");
    // Six characters of 20 make 120, leading zeros included, and the centre moves to (60, 15).
    EXPECT_EQ(number->getContentSize(), (Size{120, 30}));
    EXPECT_EQ(number->getVirtualRenderer()->getPosition(), Vec2(60, 15));
}

TEST_F(TextAtlasTest, ACloneKeepsTheMapTheCellsAndTheString) {
    TextAtlas* number = TextAtlas::create("12", "digits.png", 20, 30, '0');
    number->setName("numText");
    RefPtr<Node> copy(ui::cloneTree(*number));
    auto* clone = dynamic_cast<TextAtlas*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "numText");
    EXPECT_EQ(clone->getString(), "12");
    EXPECT_EQ(clone->getCharMap(), "digits.png");
    EXPECT_EQ(clone->getItemWidth(), 20);
    EXPECT_EQ(clone->getStartChar(), '0');
}

} // namespace
