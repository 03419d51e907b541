/*
 * Checks a progress bar built from two pictures of different sizes: the track gives the widget its
 * size, and the bar is fitted to the track before the percent is applied. A clone must bring back
 * both pictures, the percent and the size.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/ui/CloneTree.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"

using namespace engine;
using engine::ui::ProgressBar;
using testing_support::EngineTest;

namespace {

class ProgressBarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::registerTestFrame("track.png", 300, 30);
        testing_support::registerTestFrame("fill.png", 200, 20);
    }
};

TEST_F(ProgressBarTest, TheTrackSetsTheSizeAndTheBarIsFittedOverItByThePercent) {
    ProgressBar* bar = ProgressBar::create("track.png", "fill.png", 99.9f);
    EXPECT_EQ(bar->getContentSize(), (Size{300, 30}));
    EXPECT_EQ(bar->getBackgroundRenderer()->getBoundingBox(), (Rect{{0, 0}, {300, 30}}));
    EXPECT_FLOAT_EQ(bar->getPercent(), 99.9f);
    // The full width is the track's 300 and not the 200 of the fill picture, so 99.9 percent comes
    // to 299.7. Taken from the fill, it would be 199.8.
    EXPECT_FLOAT_EQ(bar->getBarRect().size.width, 299.7f);
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getBoundingBox().size.width, 299.7f);
}

TEST_F(ProgressBarTest, ACloneKeepsTrackBarAndPercent) {
    ProgressBar* bar = ProgressBar::create("track.png", "fill.png", 40);
    RefPtr<Node> copy(ui::cloneTree(*bar));
    auto* clone = dynamic_cast<ProgressBar*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getBackgroundTextureName(), "track.png");
    EXPECT_EQ(clone->getTextureName(), "fill.png");
    EXPECT_FLOAT_EQ(clone->getPercent(), 40);
    EXPECT_EQ(clone->getContentSize(), (Size{300, 30}));
}

} // namespace
