/*
 * Checks how an image view passes its picture and size on to the one sprite that draws it. A new
 * picture resizes both the widget and the sprite, a custom size either stretches or slices the
 * sprite, and a clone has to carry over the picture, the slices and the size.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/CloneTree.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"

using namespace engine;
using engine::ui::ImageView;
using testing_support::EngineTest;

namespace {

class ImageViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::registerTestFrame("card.png", 100, 50);
        testing_support::registerTestFrame("card_big.png", 300, 150);
    }
};

TEST_F(ImageViewTest, ItsRendererIsANineSliceSpriteThatIsAlsoTheInnerSprite) {
    ImageView* image = ImageView::create("card.png");
    ASSERT_NE(image->getVirtualRenderer(), nullptr);
    EXPECT_EQ(image->getInnerSprite(), image->getVirtualRenderer());
    EXPECT_EQ(image->getVirtualRenderer()->getSpriteFrameName(), "card.png");
    EXPECT_EQ(image->getContentSize(), (Size{100, 50}));
}

TEST_F(ImageViewTest, ANewPictureKeepsTheRendererObjectAndResizesTheWidget) {
    ImageView* image = ImageView::create("card.png");
    Sprite* renderer = image->getInnerSprite();
    image->loadTexture("card_big.png");
    // Code that holds on to the inner sprite relies on this: loading another picture changes the
    // sprite in place and does not replace it.
    EXPECT_EQ(image->getInnerSprite(), renderer);
    EXPECT_EQ(image->getContentSize(), (Size{300, 150}));
    EXPECT_EQ(renderer->getContentSize(), (Size{300, 150}));
}

struct FitCase {
    bool scale9;
    Size rendererSize;
    float rendererScaleX;
};

TEST_F(ImageViewTest, ACustomSizeIsNineSlicedOrStretched) {
    // Both rows end up covering 200 x 100 from a 100 x 50 picture. Stretched, the sprite keeps its
    // own size and is scaled by 2; nine-sliced, it takes the new size itself and its scale stays
    // 1.
    for (const FitCase& c : {FitCase{false, {100, 50}, 2.0f}, FitCase{true, {200, 100}, 1.0f}}) {
        ImageView* image = ImageView::create("card.png");
        image->setScale9Enabled(c.scale9);
        image->setCapInsets({{10, 10}, {80, 30}});
        image->setContentSize({200, 100});
        EXPECT_EQ(image->getVirtualRenderer()->getContentSize(), c.rendererSize) << c.scale9;
        EXPECT_FLOAT_EQ(image->getVirtualRenderer()->getScaleX(), c.rendererScaleX) << c.scale9;
        // The sprite is centred in the widget either way: half of 200 x 100.
        EXPECT_EQ(image->getVirtualRenderer()->getPosition(), Vec2(100, 50)) << c.scale9;
    }
}

TEST_F(ImageViewTest, ACloneKeepsThePictureTheSlicesAndTheSize) {
    ImageView* image = ImageView::create("card.png");
    image->setScale9Enabled(true);
    // The centre slice has no height here, as 25 rows above and 25 below use up all 50 rows of the
    // picture.
    image->setCapInsets({{25, 25}, {50, 0}});
    image->setContentSize({374, 341});
    RefPtr<Node> copy(ui::cloneTree(*image));
    auto* clone = dynamic_cast<ImageView*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getTextureName(), "card.png");
    EXPECT_TRUE(clone->isScale9Enabled());
    EXPECT_EQ(clone->getCapInsets(), (Rect{{25, 25}, {50, 0}}));
    EXPECT_EQ(clone->getContentSize(), (Size{374, 341}));
    EXPECT_EQ(clone->getVirtualRenderer()->getContentSize(), (Size{374, 341}));
}

} // namespace
