/*
 * Checks that a ClippingPanel limits both drawing and touches to its own rectangle. For drawing,
 * draw() visits the scene with ClipRecorder in place of a real renderer, and the tests compare the
 * order of push, draw and pop and the rectangles pushed. For touches, pressAt() sends a press
 * through the dispatcher and reports whether the button in the panel counted it. The last test
 * clones the panel and compares the copy with the original.
 */
#include "engine/ui/ClippingPanel.h"

#include "engine/renderer/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloneTree.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"
#include "support/TouchBehind.h"

#include <string>
#include <vector>

using namespace engine;
using engine::ui::Button;
using engine::ui::ClippingPanel;
using engine::ui::TouchEventType;
using testing_support::EngineTest;

namespace {

// Writes down the clip calls and how many quads were drawn between them (a
// picture button draws its nine slices in one call).
class ClipRecorder : public Renderer {
public:
    // Nothing to record for a frame: draw() visits the scene directly and does not begin or end
    // one.
    void beginFrame(const Size&) override {}
    void endFrame() override {}
    void drawQuads(Texture2D*, ShaderProgram*, std::span<const Quad> quads) override {
        calls.push_back("draw " + std::to_string(quads.size()));
    }
    // Each push goes into both lists: calls keeps its place among the draws, clips keeps its
    // rectangle. The first "push" in calls belongs to clips[0], and so on.
    void pushClip(const Rect& r) override {
        calls.push_back("push");
        clips.push_back(r);
    }
    void popClip() override { calls.push_back("pop"); }

    std::vector<std::string> calls;
    std::vector<Rect> clips;
};

// A 200 x 100 panel at (100, 50) holding a 100 x 40 picture button at (150, 50)
// in its space: half the button (x 100..150 of the panel) lies outside it.
class ClippingPanelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::registerTestFrame("btn.png", 100, 40);
        scene = runNewScene();
        panel = ClippingPanel::create();
        panel->setContentSize({200, 100});
        panel->setPosition(100, 50);
        scene->addChild(panel);
        button = Button::create("btn.png");
        // The position is in the panel's space, so the button's centre is at (300, 100) in the
        // world and it covers x 250 to 350. The panel ends at x 300, which cuts the button in
        // half.
        button->setPosition(200, 50);
        button->addTouchEventListener([this](Ref*, TouchEventType type) {
            if (type == TouchEventType::Began) ++buttonPresses;
        });
        panel->addChild(button);
    }

    // Both lists are emptied first, so a test sees only the calls of its latest draw.
    void draw() {
        recorder.calls.clear();
        recorder.clips.clear();
        scene->visit(recorder, DrawState{});
    }
    // Compares the counter before and after instead of resetting it, so one test can press several
    // times. The touch is also ended, which leaves none held for the next press.
    bool pressAt(Vec2 at) {
        const int before = buttonPresses;
        director().getEventDispatcher().handleTouch(TouchPhase::Began, 1, at, 0.0);
        director().getEventDispatcher().handleTouch(TouchPhase::Ended, 1, at, 0.0);
        return buttonPresses > before;
    }

    ClipRecorder recorder;
    Scene* scene = nullptr;
    ClippingPanel* panel = nullptr;
    Button* button = nullptr;
    int buttonPresses = 0;
};

TEST_F(ClippingPanelTest, ThePanelDrawsItsChildrenInsideAClipOfItsWorldRectangle) {
    draw();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"push", "draw 9", "pop"}));
    ASSERT_EQ(recorder.clips.size(), 1u);
    EXPECT_EQ(recorder.clips[0], (Rect{{100, 50}, {200, 100}}));
}

TEST_F(ClippingPanelTest, TheClipFollowsTheTransformsOfThePanelAndItsParents) {
    Node* holder = Node::create();
    holder->setPosition(10, 20);
    holder->setScale(2.0f);
    // Moving the panel to another parent leaves it without an owner for a moment; the retain and
    // release keep it alive in between.
    panel->retain();
    panel->removeFromParent();
    holder->addChild(panel);
    panel->release();
    scene->addChild(holder);
    draw();
    ASSERT_EQ(recorder.clips.size(), 1u);
    // The holder doubles the panel's position and then adds its own: 2 * 100 + 10 = 210 and 2 * 50
    // + 20 = 120. The size doubles to 400 x 200.
    EXPECT_EQ(recorder.clips[0], (Rect{{210, 120}, {400, 200}}));
    EXPECT_EQ(panel->getWorldRect(), recorder.clips[0]);
}

TEST_F(ClippingPanelTest, NestedPanelsPushTheirClipsInsideOneAnother) {
    ClippingPanel* inner = ClippingPanel::create();
    inner->setContentSize({50, 50});
    panel->addChild(inner);
    inner->addChild(Button::create("btn.png"));
    draw();
    // The first "draw 9" is the fixture's button, added before the inner panel. The inner push and
    // pop sit wholly within the outer pair, so each clip is undone by its own pop.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"push", "draw 9", "push", "draw 9", "pop", "pop"}));
}

TEST_F(ClippingPanelTest, WithClippingOffNothingIsPushed) {
    panel->setClippingEnabled(false);
    draw();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"draw 9"}));
}

TEST_F(ClippingPanelTest, TheBackgroundColourAndPictureAreDrawnBeforeTheChildren) {
    testing_support::registerTestFrame("panel.png", 30, 30);
    panel->setBackgroundColor({0, 0, 0}, 128);
    panel->setBackgroundImage("panel.png");
    draw();
    // One quad for the colour, nine for the picture, then nine for the button. All three come
    // after the push, so the background is clipped along with the children.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"push", "draw 1", "draw 9", "draw 9", "pop"}));
}

TEST_F(ClippingPanelTest, APartOfAChildThatIsClippedAwayCannotBeTouched) {
    EXPECT_TRUE(pressAt({280, 100}));  // the button's left half, inside the panel
    EXPECT_FALSE(pressAt({320, 100})); // its right half, clipped away
    panel->setClippingEnabled(false);
    // The same point that just missed now hits, so the clip was what blocked it and not the
    // button's own bounds.
    EXPECT_TRUE(pressAt({320, 100}));
}

TEST_F(ClippingPanelTest, ATouchEnabledPanelTakesEveryTouchOverItsAreaButLeavesItsButtonsTheirs) {
    testing_support::TouchBehind behind(*scene);
    panel->setTouchEnabled(true);

    // The point is inside the panel but well left of the button, which starts at x 250, so only
    // the panel can take this touch.
    EXPECT_FALSE(pressAt({120, 60}));
    EXPECT_FALSE(behind.heard);       // the shelter took it
    EXPECT_TRUE(pressAt({280, 100})); // the button in front still gets its touch
    EXPECT_FALSE(behind.heard);
    // Comes last because it is the one touch meant to set behind.heard, and the checks above need
    // that flag still false.
    pressAt({500, 500}); // outside the shelter
    EXPECT_TRUE(behind.heard);
}

TEST_F(ClippingPanelTest, ADeepCloneCopiesThePanelsSettingsAndItsChildren) {
    panel->setName("levelNameFrame");
    panel->setBackgroundColor({1, 2, 3}, 4);
    panel->setCascadeOpacityEnabled(true);
    button->setName("inner");
    button->setTag(25);
    // copy holds the reference that keeps the cloned tree alive; clone and innerCopy only point
    // into it.
    RefPtr<Node> copy(ui::cloneTree(*panel));
    // The cast also checks the type: a clone that came back as a plain Node would give null and
    // stop the test at the next line.
    auto* clone = dynamic_cast<ClippingPanel*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "levelNameFrame");
    EXPECT_EQ(clone->getContentSize(), (Size{200, 100}));
    EXPECT_TRUE(clone->isClippingEnabled());
    EXPECT_EQ(clone->getBackgroundColor(), (Color3B{1, 2, 3}));
    EXPECT_EQ(clone->getBackgroundColorOpacity(), 4);
    auto* innerCopy = clone->getChildByName<Button>("inner");
    ASSERT_NE(innerCopy, nullptr);
    // The child must be a new object with the same settings, not the original button shared by two
    // panels.
    EXPECT_NE(innerCopy, button);
    EXPECT_EQ(innerCopy->getTag(), 25);
    EXPECT_EQ(innerCopy->getPosition(), button->getPosition());
    EXPECT_EQ(innerCopy->getNormalFrameName(), "btn.png");
    // The original panel still has its button, so the child was copied and not moved over.
    EXPECT_EQ(panel->getChildrenCount(), 1u);
}

} // namespace
