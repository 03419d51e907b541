/*
 * Sends touches and keys straight to the dispatcher and compares what the listeners wrote into
 * heard, in order. A touch passes front to back through the one-by-one listeners, whose answer to
 * its beginning decides who follows it, and what was not swallowed goes on to the all-at-once
 * listeners. Each listener is tied to a node, so the node's z order, removal and death govern what
 * it hears.
 */
#include "engine/events/EventDispatcher.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Listeners hear nothing while their node is off the stage, so the tests need a running
        // scene to add nodes to.
        scene = runNewScene();
    }
    EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    // A node at z with a one-by-one listener that claims when `claims` is set.
    Node* listeningNode(const std::string& label, int z, bool claims, bool swallow) {
        Node* node = Node::create();
        scene->addChild(node, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The handlers run after this function has returned, so label and claims are copied into
        // them; references would dangle. heard is reached through this.
        l->onTouchBegan = [=, this](const Touch& t, Event&) {
            heard.push_back(label + ":began:" + std::to_string(t.id));
            return claims;
        };
        l->onTouchMoved = [=, this](const Touch& t, Event&) {
            heard.push_back(label + ":moved:" + std::to_string(t.id));
        };
        l->onTouchEnded = [=, this](const Touch& t, Event&) {
            heard.push_back(label + ":ended:" + std::to_string(t.id));
        };
        l->onTouchCancelled = [=, this](const Touch& t, Event&) {
            heard.push_back(label + ":cancelled:" + std::to_string(t.id));
        };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return node;
    }
    // The listeners do no hit test, so the point matters only to the test that reads locations.
    void touch(TouchPhase phase, int id, Vec2 at = {0, 0}) { dispatcher().handleTouch(phase, id, at, 0.0); }

    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

TEST_F(EventDispatcherTest, TheNodeDrawnInFrontHearsATouchFirst) {
    // The nodes are added in an order that is neither front to back nor back to front, so arrival
    // cannot explain the result. None of them claims, so all three are asked.
    listeningNode("back", 0, false, false);
    listeningNode("front", 5, false, false);
    listeningNode("behind", -1, false, false);
    touch(TouchPhase::Began, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began:0", "back:began:0", "behind:began:0"}));
}

TEST_F(EventDispatcherTest, EqualZOrdersPutTheLaterArrivalInFront) {
    listeningNode("first", 0, false, false);
    listeningNode("second", 0, false, false);
    touch(TouchPhase::Began, 0);
    EXPECT_EQ(heard.front(), "second:began:0");
}

TEST_F(EventDispatcherTest, ASwallowingClaimKeepsTheTouchFromLaterListeners) {
    // This node would claim too if it were asked, but the swallowing claim in front keeps even the
    // beginning from it.
    listeningNode("back", 0, true, false);
    listeningNode("front", 1, true, true);
    touch(TouchPhase::Began, 0);
    touch(TouchPhase::Moved, 0);
    touch(TouchPhase::Ended, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"front:began:0", "front:moved:0", "front:ended:0"}));
}

TEST_F(EventDispatcherTest, OnlyTheClaimersHearMovesAndEnds) {
    listeningNode("claims", 0, true, false);
    // Stands in front and hears the beginning first, but answering false drops it from the rest of
    // the touch.
    listeningNode("declines", 1, false, false);
    touch(TouchPhase::Began, 3);
    touch(TouchPhase::Ended, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"declines:began:3", "claims:began:3", "claims:ended:3"}));
}

TEST_F(EventDispatcherTest, TwoFingersAreClaimedAndFollowedSeparately) {
    Node* a = listeningNode("a", 0, true, true);
    (void)a;
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Began, 2);
    // Claims are kept by touch id: ending touch 2 must leave the claim on touch 1 alone, so the
    // move after it still arrives.
    touch(TouchPhase::Ended, 2);
    touch(TouchPhase::Moved, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:began:1", "a:began:2", "a:ended:2", "a:moved:1"}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetWhatWasNotSwallowed) {
    Node* button = listeningNode("button", 1, true, true);
    std::vector<int> game;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const TouchList& ts, Event&) {
        for (const Touch& t : ts) game.push_back(t.id);
    };
    Node* field = Node::create();
    scene->addChild(field, 0);
    dispatcher().addEventListenerWithSceneGraphPriority(all, field);
    touch(TouchPhase::Began, 1);
    EXPECT_TRUE(game.empty());
    // Touch 1 is still down at this point. Touch 2 is a new id and finds only the field listening.
    button->removeFromParent();
    touch(TouchPhase::Began, 2);
    EXPECT_EQ(game, std::vector<int>{2});
}

TEST_F(EventDispatcherTest, AllAtOnceListenersHearWhatNoOneClaimedFrontToBack) {
    // Swallowing takes effect only together with a claim. This listener declines, so the touch
    // goes on to the others although swallow is set.
    listeningNode("button", 5, false, true);
    auto allAtOnce = [this](const std::string& label, int z) {
        Node* node = Node::create();
        scene->addChild(node, z);
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [=, this](const TouchList&, Event&) { heard.push_back(label); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return node;
    };
    allAtOnce("behind", -1);
    Node* front = allAtOnce("front", 3);
    touch(TouchPhase::Began, 0);
    // Takes this node from z 3 to below the one at -1, so the second touch has to use the new
    // order, not one remembered from the first.
    front->setLocalZOrder(-2);
    touch(TouchPhase::Began, 1);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"button:began:0", "front", "behind", "button:began:1", "behind", "front"}));
}

TEST_F(EventDispatcherTest, TheSceneAOneByOneHandlerStartsHearsTheRestOfThatTouch) {
    // A carousel that starts the song on release: the song scene's field
    // listens from its first moment.
    Node* carousel = Node::create();
    scene->addChild(carousel);
    auto* pick = EventListenerTouchOneByOne::create();
    pick->onTouchBegan = [](const Touch&, Event&) { return true; };
    pick->onTouchEnded = [this](const Touch&, Event&) {
        Scene* song = Scene::create();
        auto* field = EventListenerTouchAllAtOnce::create();
        field->onTouchesEnded = [this](const TouchList& ts, Event&) {
            heard.push_back("field:ended:" + std::to_string(ts.front().id));
        };
        // Registered while the end of touch 4 is being handed to the one-by-one listeners. The
        // all-at-once listeners have their turn after those, so the field hears this end without
        // having heard the beginning.
        dispatcher().addEventListenerWithSceneGraphPriority(field, song);
        director().replaceScene(song);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(pick, carousel);
    touch(TouchPhase::Began, 4);
    touch(TouchPhase::Ended, 4);
    EXPECT_EQ(heard, std::vector<std::string>{"field:ended:4"});
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheStageHearNothingAndGoWithTheirNode) {
    Node* node = listeningNode("gone", 0, true, false);
    // Keeps the node alive after its parent lets go, which separates being off the stage from
    // being dead: the listener is still counted but hears nothing.
    node->retain();
    node->removeFromParentAndCleanup(false);
    touch(TouchPhase::Began, 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    node->release();
    step(); // drains the pool: the node dies
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, AHandlerMayRemoveAnotherListenersNodeMidDispatch) {
    Node* victim = listeningNode("victim", 0, false, false);
    Node* front = Node::create();
    scene->addChild(front, 1);
    auto* l = EventListenerTouchOneByOne::create();
    // Runs before the victim's turn, being in front, and removes it while the touch is under way.
    // Returning false leaves the touch open to others, so only the removal can explain the
    // victim's silence.
    l->onTouchBegan = [&](const Touch&, Event&) {
        victim->removeFromParent();
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, front);
    touch(TouchPhase::Began, 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventDispatcherTest, TouchesCarryTheirStartAndPreviousLocations) {
    Node* node = Node::create();
    scene->addChild(node);
    TouchList seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](const Touch& t, Event&) {
        // Stores a copy, so that each step can be compared after later moves have changed the
        // touch. The true answer below is what brings the moves here at all.
        seen.push_back(t);
        return true;
    };
    l->onTouchMoved = [&](const Touch& t, Event&) { seen.push_back(t); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    touch(TouchPhase::Began, 0, {10, 10});
    touch(TouchPhase::Moved, 0, {15, 12});
    touch(TouchPhase::Moved, 0, {30, 20});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].startLocation, Vec2(10, 10));
    EXPECT_EQ(seen[2].previousLocation, Vec2(15, 12));
    // The delta covers the last step only: (30, 20) less (15, 12) is (15, 8), while the start
    // stays at (10, 10).
    EXPECT_EQ(seen[2].getDelta(), Vec2(15, 8));
}

TEST_F(EventDispatcherTest, FocusLossCancelsEveryTouchStillDown) {
    listeningNode("n", 0, true, false);
    touch(TouchPhase::Began, 4);
    dispatcher().cancelAllTouches(0.0);
    // The claiming listener is told of the cancel, so it can undo what it began instead of waiting
    // for an end.
    EXPECT_EQ(heard.back(), "n:cancelled:4");
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, KeyboardListenersHearPressAndReleaseOfTheBackKey) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](KeyCode c, Event&) { keys.push_back("down:" + std::to_string(static_cast<int>(c))); };
    l->onKeyReleased = [&](KeyCode c, Event&) { keys.push_back("up:" + std::to_string(static_cast<int>(c))); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    dispatcher().handleKey(KeyCode::Back, true);
    dispatcher().handleKey(KeyCode::Back, false);
    // 6 is the number behind KeyCode::Back, so renumbering the enum makes this check fail.
    EXPECT_EQ(keys, (std::vector<std::string>{"down:6", "up:6"}));
}

} // namespace
