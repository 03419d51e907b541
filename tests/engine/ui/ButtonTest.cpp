/*
 * Sends touches through the director's event dispatcher to a Button in a running scene and checks
 * what its callback hears, which picture it shows and whether the touch goes on to something
 * behind it. The callback set in SetUp turns event types into words and appends them to heard, so
 * a whole gesture is compared as one list. Tests about swallowing call listenBehind() before they
 * tap, then read the flag of the TouchBehind it creates. The remaining tests cover hit testing,
 * picture sizes and a button that leaves the scene.
 */
#include "engine/ui/Button.h"

#include "engine/events/EventDispatcher.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"
#include "support/TouchBehind.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using engine::ui::Button;
using engine::ui::TouchEventType;
using testing_support::EngineTest;

namespace {

// The switch has no default, so a compiler with that warning on can point out an event type added
// later. The "?" is for values outside the enum.
const char* nameOf(TouchEventType type) {
    switch (type) {
    case TouchEventType::Began:
        return "began";
    case TouchEventType::Moved:
        return "moved";
    case TouchEventType::Ended:
        return "ended";
    case TouchEventType::Cancelled:
        return "cancelled";
    }
    return "?";
}

// A 100 x 40 button centred at (200, 100): it covers x 150..250, y 80..120.
class ButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The frames are registered before the button is created, because create() refers to them
        // by name.
        testing_support::registerTestFrame("btn.png", 100, 40);
        testing_support::registerTestFrame("btn_down.png", 100, 40);
        testing_support::registerTestFrame("btn_off.png", 100, 40);
        scene = runNewScene();
        button = Button::create("btn.png", "btn_down.png", "btn_off.png");
        button->setPosition(200, 100);
        button->addTouchEventListener([this](Ref* sender, TouchEventType type) {
            EXPECT_EQ(sender, button);
            heard.push_back(nameOf(type));
        });
        scene->addChild(button, 1);
    }

    // Made on request, so that tests not concerned with what lies behind have no second listener
    // in the scene.
    void listenBehind() { behind = std::make_unique<testing_support::TouchBehind>(*scene); }

    // Calls differ only in phase and place; the other arguments stay fixed, so a series of them
    // reads as one finger's touch.
    void touch(TouchPhase phase, Vec2 at) { director().getEventDispatcher().handleTouch(phase, 1, at, 0.0); }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    // Plain pointers that own nothing. A test that takes the button out of the scene must retain
    // it first if it wants to use it again.
    Scene* scene = nullptr;
    Button* button = nullptr;
    std::vector<std::string> heard;
    std::unique_ptr<testing_support::TouchBehind> behind;
};

TEST_F(ButtonTest, AnEnabledButtonClaimsATouchAndSwallowsIt) {
    listenBehind();
    tap({200, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FALSE(behind->heard);
}

TEST_F(ButtonTest, ADisabledButtonLetsTheTouchThroughToWhatLiesBelow) {
    listenBehind();
    button->setEnabled(false);
    tap({200, 100});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(behind->heard);
}

TEST_F(ButtonTest, AButtonThatDoesNotSwallowStillLetsOthersHearTheTouch) {
    listenBehind();
    // Claiming and swallowing are separate: the button still hears "began", but the listener
    // behind hears the touch as well.
    button->setSwallowTouches(false);
    tap({200, 100});
    EXPECT_EQ(heard.front(), "began");
    EXPECT_TRUE(behind->heard);
}

TEST_F(ButtonTest, AHiddenButtonOrOneUnderAHiddenParentLetsTheTouchThrough) {
    listenBehind();
    Node* parent = Node::create();
    scene->addChild(parent, 2);
    // This button is visible itself and only its parent is hidden. It has no callback, so
    // behind->heard is what shows that it let the touch go.
    Button* inner = Button::create("btn.png");
    inner->setPosition(200, 100);
    parent->addChild(inner);
    parent->setVisible(false);
    button->setVisible(false);
    tap({200, 100});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(behind->heard);
}

struct TouchScript {
    const char* name;
    // The steps run in order and form one complete touch, ending in Ended or Cancelled, so no
    // script leaves a touch held for the next.
    std::vector<std::pair<TouchPhase, Vec2>> steps;
    std::vector<std::string> expected;
};

TEST_F(ButtonTest, TheCallbackHearsTheEventTypesOfEachKindOfTouch) {
    const Vec2 in{200, 100};
    const Vec2 out{400, 400};
    // Where the touch lifts decides the last event: over the button it is "ended", off it
    // "cancelled", even though the phase sent is Ended both times. Where it begins decides whether
    // there are events at all: a touch that starts at (400, 400) and slides onto the button stays
    // unheard.
    const std::vector<TouchScript> scripts = {
        {"tap", {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, {"began", "ended"}},
        {"drag off and lift",
         {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Ended, out}},
         {"began", "moved", "cancelled"}},
        {"drag off and back",
         {{TouchPhase::Began, in}, {TouchPhase::Moved, out}, {TouchPhase::Moved, in}, {TouchPhase::Ended, in}},
         {"began", "moved", "moved", "ended"}},
        {"cancelled by the system", {{TouchPhase::Began, in}, {TouchPhase::Cancelled, in}}, {"began", "cancelled"}},
        {"begins outside", {{TouchPhase::Began, out}, {TouchPhase::Moved, in}, {TouchPhase::Ended, in}}, {}},
    };
    for (const TouchScript& script : scripts) {
        // All scripts use the same button, so the words of the one before have to go first.
        heard.clear();
        for (const auto& [phase, at] : script.steps) touch(phase, at);
        EXPECT_EQ(heard, script.expected) << script.name;
    }
}

struct HitCase {
    Vec2 at;
    bool hits;
};

TEST_F(ButtonTest, TheHitTestIsMadeInTheButtonsOwnSpaceUnderScaleAndRotation) {
    // Twice as large and turned a quarter: 80 wide and 200 high around (200, 100).
    button->setScale(2.0f);
    button->setRotation(90.0f);
    // The turned button covers x 160 to 240 and y 0 to 200. Without the rotation it would cover x
    // 100 to 300 and y 60 to 140, so (245, 100) would hit and (200, 195) would miss; both must
    // come out the other way. The point (160, 20) lies on the left edge, which counts as inside.
    const std::vector<HitCase> cases = {
        {{200, 100}, true}, {{235, 100}, true},  {{245, 100}, false},
        {{200, 195}, true}, {{200, 205}, false}, {{160, 20}, true},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(button->hitTest(c.at), c.hits) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(ButtonTest, ThePressedPictureShowsWhileTheTouchIsOverTheButton) {
    EXPECT_EQ(button->getDisplayedState(), Button::State::Normal);
    touch(TouchPhase::Began, {200, 100});
    EXPECT_EQ(button->getDisplayedState(), Button::State::Pressed);
    // The touch is still held here. Sliding off is enough to bring the normal picture back,
    // without waiting for the lift.
    touch(TouchPhase::Moved, {400, 100});
    EXPECT_EQ(button->getDisplayedState(), Button::State::Normal);
    touch(TouchPhase::Ended, {400, 100});
    button->setEnabled(false);
    EXPECT_EQ(button->getDisplayedState(), Button::State::Disabled);
    // setBright() changes only which picture is shown, so a button disabled by setEnabled(false)
    // can still look normal.
    button->setBright(true);
    EXPECT_EQ(button->getDisplayedState(), Button::State::Normal);
}

TEST_F(ButtonTest, LoadTexturesReplacesAllThreePicturesAndEmptyNamesUseTheNormalOne) {
    testing_support::registerTestFrame("resume.png", 60, 60);
    button->loadTextures("resume.png", "", "");
    for (auto state : {Button::State::Normal, Button::State::Pressed, Button::State::Disabled}) {
        EXPECT_EQ(button->getRenderer(state)->getSpriteFrameName(), "resume.png");
    }
    // With no custom size set, the button takes the size of its new picture, 60 x 60 instead of
    // 100 x 40.
    EXPECT_EQ(button->getContentSize(), (Size{60, 60}));
}

TEST_F(ButtonTest, ACustomSizeStretchesThePicturesAndSticksWhenTheyChange) {
    button->setContentSize({200, 80});
    // The 100 x 40 picture is stretched to 200 x 80, hence a scale of 2.
    EXPECT_FLOAT_EQ(button->getRenderer(Button::State::Normal)->getScaleX(), 2.0f);
    button->loadTextures("btn_down.png", "", "");
    EXPECT_EQ(button->getContentSize(), (Size{200, 80}));
    // In this mode the picture is laid out at the full 200 x 80 and its scale goes back to 1,
    // where before it was stretched as a whole.
    button->setScale9Enabled(true);
    EXPECT_EQ(button->getRenderer(Button::State::Normal)->getContentSize(), (Size{200, 80}));
    EXPECT_FLOAT_EQ(button->getRenderer(Button::State::Normal)->getScaleX(), 1.0f);
}

TEST_F(ButtonTest, AButtonOffTheStageHearsNothingAndHearsAgainWhenItReturns) {
    // The scene's hold on the button ends with removeFromParent(), so this retain keeps it alive
    // until it is added again. The release after addChild balances it.
    button->retain();
    button->removeFromParent();
    tap({200, 100});
    EXPECT_TRUE(heard.empty());
    scene->addChild(button);
    button->release();
    tap({200, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTest, AButtonMayRemoveItselfFromInsideItsOwnCallback) {
    button->addTouchEventListener([](Ref* sender, TouchEventType type) {
        // The button leaves the scene while the dispatcher is still delivering its event, so
        // neither may rely on the button staying in the tree after the callback.
        if (type == TouchEventType::Ended) static_cast<Node*>(sender)->removeFromParent();
    });
    tap({200, 100});
    step();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // There is nothing to compare here. The tap lands where the button was and would reach a
    // listener left behind by the removal.
    tap({200, 100});
}

} // namespace
