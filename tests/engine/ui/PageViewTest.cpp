/*
 * Sends touches through the director's dispatcher to a page view in a running scene, then checks
 * which page it rests on, how far it has scrolled and what its listener heard. A drag moves the
 * pages at once, but a turn is decided on release and animated over later steps, so tests that
 * look at the resting position must step first. Setting the index directly skips both the
 * animation and the listener.
 */
#include "engine/ui/PageView.h"

#include "engine/ui/Button.h"
#include "engine/ui/CloneTree.h"
#include "support/EngineTest.h"
#include "support/TouchBehind.h"

#include <vector>

using namespace engine;
using engine::ui::PageView;
using testing_support::EngineTest;

namespace {

// A 400 x 300 page view at the origin with three named pages and a swipe
// threshold of 300 points.
class PageViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runNewScene();
        view = PageView::create();
        view->setContentSize({400, 300});
        view->setSwipeThreshold(300);
        for (const char* name : {"page1", "page2", "page3"}) {
            Node* page = Node::create();
            page->setName(name);
            page->setContentSize({400, 300});
            view->addPage(page);
        }
        // The index is read inside the callback, so the view must already have switched to the new
        // page when it calls its listener. The recorded values depend on that order.
        view->addEventListener([this](Ref* sender, PageView::EventType) {
            EXPECT_EQ(sender, view);
            turns.push_back(view->getCurrentPageIndex());
        });
        scene->addChild(view);
    }

    // One finger goes down, passes the midpoint and lifts, all at height 150. No step runs in
    // between, so two swipes in a row reach the view before any scrolling has happened.
    void swipe(float fromX, float toX) {
        auto& d = director().getEventDispatcher();
        d.handleTouch(TouchPhase::Began, 1, {fromX, 150}, 0.0);
        d.handleTouch(TouchPhase::Moved, 1, {(fromX + toX) / 2, 150}, 0.0);
        d.handleTouch(TouchPhase::Ended, 1, {toX, 150}, 0.0);
    }
    // Gives the scroll that follows a release enough steps to come to rest.
    void settle() { step(30); }

    Scene* scene = nullptr;
    PageView* view = nullptr;
    std::vector<int> turns;
};

TEST_F(PageViewTest, PagesAreFoundByNameAndStandSideBySide) {
    ASSERT_EQ(view->getPageCount(), 3u);
    EXPECT_EQ(view->getChildByName("page2"), view->getPage(1));
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getPage(1)->getPositionX(), 400);
    EXPECT_EQ(view->getPage(2)->getPositionX(), 800);
}

struct SwipeCase {
    const char* name;
    int startPage;
    float fromX, toX;
    int endPage;
};

TEST_F(PageViewTest, ASwipeTurnsOnePageOnlyOnceItTravelsTheThreshold) {
    // The threshold is inclusive: from 350 to 51 is 299 points and springs back, while 350 to 50
    // is 300 and turns. The last row travels 999 points, more than two page widths, and still
    // moves one page.
    const std::vector<SwipeCase> cases = {
        {"left by 299 springs back", 0, 350, 51, 0},    {"left by 300 turns to the next page", 0, 350, 50, 1},
        {"right by 300 turns back", 1, 50, 350, 0},     {"right on the first page stays", 0, 50, 390, 0},
        {"left on the last page stays", 2, 390, 10, 2}, {"a long swipe still turns only one page", 0, 399, -600, 1},
    };
    for (const SwipeCase& c : cases) {
        view->setCurrentPageIndex(c.startPage);
        swipe(c.fromX, c.toX);
        settle();
        EXPECT_EQ(view->getCurrentPageIndex(), c.endPage) << c.name;
        // Pages are 400 wide and scrolling forward is negative, so page 2 rests at -800.
        EXPECT_FLOAT_EQ(view->getScrollOffset(), -400.0f * static_cast<float>(c.endPage)) << c.name;
    }
}

TEST_F(PageViewTest, ThePagesFollowTheFingerWhileItIsDown) {
    auto& d = director().getEventDispatcher();
    d.handleTouch(TouchPhase::Began, 1, {300, 150}, 0.0);
    d.handleTouch(TouchPhase::Moved, 1, {180, 150}, 0.0);
    // The finger has gone from 300 to 180, which is -120, and page 1 moves along from 400 to 280.
    // Nothing is stepped, so the pages follow within the touch event itself.
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -120);
    EXPECT_FLOAT_EQ(view->getPage(1)->getPositionX(), 280);
}

TEST_F(PageViewTest, ADisabledPageViewCannotBeSwipedAndLetsTheTouchThrough) {
    // Its heard flag shows whether the touch got past the disabled view.
    testing_support::TouchBehind behind(*scene);
    view->setEnabled(false);
    swipe(390, 10);
    settle();
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(turns.empty());
    EXPECT_TRUE(behind.heard);
}

TEST_F(PageViewTest, TheListenerHearsEveryTurnOnceAndNotASpringBack) {
    swipe(390, 10);
    swipe(390, 10);
    // Only 50 points, so this one springs back and adds nothing to turns. The others go to page 1,
    // page 2 and back to 1, each starting before the previous scroll has been stepped.
    swipe(200, 150);
    swipe(10, 390);
    settle();
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 1}));
}

TEST_F(PageViewTest, SettingThePageIndexShowsItAtOnceWithoutTellingTheListener) {
    view->setCurrentPageIndex(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -800);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_TRUE(turns.empty());
    // With three pages the last index is 2, so asking for 7 leaves page 2 current.
    view->setCurrentPageIndex(7);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

TEST_F(PageViewTest, ScrollingToAPageMovesThereOverTheScrollDuration) {
    view->setScrollDuration(0.5f);
    view->scrollToPage(1);
    // The listener is told when the scroll begins, before a single step has run.
    EXPECT_EQ(turns, (std::vector<int>{1}));
    // 30 steps make up the half second, so 15 are half of it.
    step(15);
    EXPECT_TRUE(view->isScrolling());
    EXPECT_LT(view->getScrollOffset(), -200); // eased: more than half way at half time
    EXPECT_GT(view->getScrollOffset(), -400);
    step(15);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -400);
}

TEST_F(PageViewTest, AButtonOnAPageStillGetsItsTapBeforeThePageView) {
    auto* button = ui::Button::create();
    button->setContentSize({100, 100});
    button->setPosition(200, 150);
    bool pressed = false;
    button->addTouchEventListener([&](Ref*, ui::TouchEventType) { pressed = true; });
    view->getPage(0)->addChild(button);
    // The touch starts on the button's position and moves only 10 points. The callback takes an
    // event of whatever type as proof that the button was reached.
    swipe(200, 190);
    EXPECT_TRUE(pressed);
}

TEST_F(PageViewTest, ACloneKeepsItsPagesAsPagesAndTheCurrentPage) {
    view->setCurrentPageIndex(1);
    RefPtr<Node> copy(ui::cloneTree(*view));
    auto* clone = dynamic_cast<PageView*>(copy.get());
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->getPageCount(), 3u);
    EXPECT_EQ(clone->getPage(2)->getName(), "page3");
    EXPECT_EQ(clone->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(clone->getSwipeThreshold(), 300);
}

} // namespace
