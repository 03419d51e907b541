/*
 * Drives a loading bar through percents, directions and sizes, and compares the covered rect it
 * reports with what its renderer really shows. A plain bar cuts columns off its picture, while a
 * nine-sliced one keeps the whole picture and narrows the sprite. The tests share a fixture whose
 * bar is 200 x 20 and starts at 0 percent.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/ui/CloneTree.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"

using namespace engine;
using engine::ui::LoadingBar;
using testing_support::EngineTest;

namespace {

// Compares within a thousandth because a bounding box comes out of scaled float arithmetic. The
// percent takes no part in the check; it only labels a failure with the row it came from.
void expectNear(const Rect& actual, const Rect& expected, float percent) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << percent;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << percent;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << percent;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << percent;
}

class LoadingBarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::registerTestFrame("bar.png", 200, 20);
        bar = LoadingBar::create("bar.png", 0);
    }
    LoadingBar* bar = nullptr;
};

struct PercentCase {
    float asked;
    float kept;
};

TEST_F(LoadingBarTest, ThePercentIsKeptWithinZeroToAHundred) {
    // Values outside the range are pulled to the nearer end, so -5 reads back as 0 and 250 as 100.
    for (const PercentCase& c : {PercentCase{0, 0}, {37.5f, 37.5f}, {100, 100}, {-5, 0}, {250, 100}}) {
        bar->setPercent(c.asked);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.kept) << c.asked;
    }
}

struct BarCase {
    float percent;
    LoadingBar::Direction direction;
    Rect covered;      // in the bar's own space
    float textureLeft; // first texture column the cut picture shows
};

TEST_F(LoadingBarTest, TheCoveredPartGrowsFromTheChosenEdgeAndCutsThePicture) {
    // From the right, the covered part ends at the bar's right edge: 60 percent of 200 is 120, so
    // it starts at 80, and the cut begins at that same picture column.
    const std::vector<BarCase> cases = {
        {0, LoadingBar::Direction::Left, {{0, 0}, {0, 20}}, 0},
        {25, LoadingBar::Direction::Left, {{0, 0}, {50, 20}}, 0},
        {100, LoadingBar::Direction::Left, {{0, 0}, {200, 20}}, 0},
        {25, LoadingBar::Direction::Right, {{150, 0}, {50, 20}}, 150},
        {60, LoadingBar::Direction::Right, {{80, 0}, {120, 20}}, 80},
    };
    // The rows reuse one bar, so a change of direction also has to hold for a bar that already has
    // a percent.
    for (const BarCase& c : cases) {
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        EXPECT_EQ(bar->getBarRect(), c.covered) << c.percent;
        const SpriteFrame* cut = bar->getBarRenderer()->getSpriteFrame();
        ASSERT_NE(cut, nullptr);
        EXPECT_FLOAT_EQ(cut->getRect().size.width, c.covered.size.width) << c.percent;
        EXPECT_FLOAT_EQ(cut->getRect().origin.x, c.textureLeft) << c.percent;
        // The cut picture stands on the bar's edge, so it covers exactly that part.
        expectNear(bar->getBarRenderer()->getBoundingBox(), c.covered, c.percent);
    }
}

TEST_F(LoadingBarTest, AStretchedBarScalesItsCutPictureToTheCustomSize) {
    bar->setContentSize({400, 10});
    bar->setPercent(50);
    // Half of the custom width of 400 is 200. The left 100 columns of the picture fill it at a
    // scale of 2, while the height shrinks from 20 to 10.
    EXPECT_EQ(bar->getBarRect(), (Rect{{0, 0}, {200, 10}}));
    expectNear(bar->getBarRenderer()->getBoundingBox(), {{0, 0}, {200, 10}}, 50);
}

TEST_F(LoadingBarTest, ANineSlicedBarStretchesItsVisiblePartInsteadOfCuttingIt) {
    bar->setScale9Enabled(true);
    bar->setCapInsets({{5, 5}, {190, 10}});
    bar->setPercent(30);
    Sprite* renderer = bar->getBarRenderer();
    EXPECT_FLOAT_EQ(renderer->getContentSize().width, 60);
    EXPECT_FLOAT_EQ(renderer->getContentSize().height, 20);
    // The sprite is 60 wide, 30 percent of 200, yet its frame still spans all 200 picture columns.
    // A cut frame would have lost the right end cap.
    EXPECT_EQ(renderer->getSpriteFrame()->getRect().size.width, 200);
}

TEST_F(LoadingBarTest, ACloneKeepsThePictureThePercentAndTheDirection) {
    bar->setDirection(LoadingBar::Direction::Right);
    bar->setPercent(40);
    bar->setName("loadingBar");
    RefPtr<Node> copy(ui::cloneTree(*bar));
    auto* clone = dynamic_cast<LoadingBar*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "loadingBar");
    EXPECT_EQ(clone->getTextureName(), "bar.png");
    EXPECT_FLOAT_EQ(clone->getPercent(), 40);
    EXPECT_EQ(clone->getBarRect(), bar->getBarRect());
}

} // namespace
