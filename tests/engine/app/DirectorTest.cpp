/*
 * Steps the engine frame by frame and checks what the director does inside one frame and around a
 * scene change: frame pumps run first, then queued input, then updates, and the release pool is
 * emptied last. Scenes are labelled through a RecordingNode child that writes its life-cycle
 * events to the fixture's journal, so tests compare whole event lists. Calls such as queueTouch
 * and setFramePump take effect only when a later step() or mainLoop() runs a frame.
 */
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "support/EngineTest.h"
#include "support/RecordingNode.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::RecordingNode;

namespace {

class DirectorTest : public EngineTest {
protected:
    // A node in a new running scene that writes "update" on every update and
    // "touch" when a touch begins on it.
    void recordUpdatesAndTouches(std::vector<std::string>& order) {
        // Keeps a pointer to the caller's vector, as the touch callback keeps a reference, so the
        // vector must outlive every frame stepped afterwards.
        struct Updating : Node {
            std::vector<std::string>* order = nullptr;
            void update(float) override { order->push_back("update"); }
        };
        Scene* scene = runNewScene();
        auto* n = new Updating();
        n->autorelease();
        n->order = &order;
        // The tests queue their touches at {10, 10}, inside this 100 by 100 box.
        n->setContentSize({100, 100});
        scene->addChild(n);
        n->scheduleUpdate();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&order](const Touch&, Event&) {
            order.push_back("touch");
            return true;
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, n);
    }

protected:
    Scene* sceneWith(const std::string& label) {
        Scene* scene = Scene::create();
        scene->addChild(RecordingNode::create(label, &journal));
        return scene;
    }
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplacingASceneLetsTheOldOneLeaveBeforeTheNewOneEnters) {
    director().runWithScene(sceneWith("a"));
    step();
    // Drops the entries written while "a" entered, leaving only those of the replacement.
    journal.clear();
    director().replaceScene(sceneWith("b"));
    // Read before any step: the exit and both enter events happen inside replaceScene itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:exit", "b:enter", "b:ready"}));
    // The old scene is freed with the frame's release pool, not inside the call.
    step();
    EXPECT_EQ(journal.back(), "a:deleted");
}

TEST_F(DirectorTest, AHandlerOfTheOldSceneMayReplaceItAndCarryOn) {
    struct Leaving : Node {
        int framesAfterRoute = 0;
        void update(float) override {
            Director::getInstance().replaceScene(Scene::create());
            ++framesAfterRoute; // still alive: released with the pool
        }
    };
    Scene* first = Scene::create();
    auto* leaving = new Leaving();
    leaving->autorelease();
    first->addChild(leaving);
    director().runWithScene(first);
    // Scheduled once the scene runs, so the first replacement comes from within the next frame's
    // updates.
    leaving->scheduleUpdate();
    step();
    EXPECT_NE(director().getRunningScene(), first);
    // Two more frames after the old scene's release: an update entry still pointing at the freed
    // node would be called here.
    step(2);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoUpdatesAndNoActions) {
    Scene* scene = runNewScene();
    Node* node = Node::create();
    scene->addChild(node);
    // 60 units in one second is one unit per frame of 1/60 s.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    step();
    float before = node->getPositionX();
    director().stopAnimation();
    step(120);
    EXPECT_EQ(node->getPositionX(), before);
    EXPECT_FALSE(director().isAnimating());
    director().startAnimation();
    step(30);
    // One frame before the stop and 30 after it give 31. Had the 120 stopped frames counted, the
    // move would have ended at 60.
    EXPECT_NEAR(node->getPositionX(), 31.0f, 0.01f);
}

TEST_F(DirectorTest, TheFirstFrameAfterResumingStepsOneIntervalNotTheTimeAway) {
    auto clock = std::make_unique<ManualClock>();
    // The director takes ownership of the clock below; this pointer is how the test still moves
    // time.
    ManualClock* manual = clock.get();
    director().setClock(std::move(clock));
    Scene* scene = runNewScene();
    Node* node = Node::create();
    scene->addChild(node);
    // One unit per second, so the x position reads as the seconds the action has been given.
    node->runAction(MoveBy::create(100.0f, {100, 0}));
    director().mainLoop(); // start stepping
    director().stopAnimation();
    manual->advance(30.0);
    director().startAnimation();
    director().mainLoop();
    // One interval of 1/60 s for each of the two loops; counting the time away would give about
    // 30.
    EXPECT_NEAR(node->getPositionX(), 2.0f / 60.0f, 1e-4);
    manual->advance(0.5);
    director().mainLoop();
    // From the second loop after resuming, the clock's real difference is used again: 0.5 s on top
    // of 2/60.
    EXPECT_NEAR(node->getPositionX(), 0.5f + 2.0f / 60.0f, 1e-4);
}

TEST_F(DirectorTest, TheReleasePoolIsDrainedAtTheEndOfEveryFrame) {
    Node* loose = Node::create();
    loose->retain();
    // One reference belongs to the pool since create(), the other to the test; the frame drops
    // only the pool's.
    EXPECT_EQ(loose->getReferenceCount(), 2u);
    step();
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    loose->release();
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, QueuedInputReachesListenersBeforeTheNextUpdate) {
    std::vector<std::string> order;
    recordUpdatesAndTouches(order);
    director().queueTouch(TouchPhase::Began, 0, {10, 10});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "update"}));
}

TEST_F(DirectorTest, FramePumpsRunInTheirOrderBeforeInputAndUpdatesEveryFrame) {
    std::vector<std::string> order;
    recordUpdatesAndTouches(order);
    // Only the addresses of these ints matter: they are the keys that name a pump.
    int first = 0;
    int second = 0;
    director().setFramePump(&first, [&] { order.push_back("first"); });
    director().setFramePump(&second, [&] { order.push_back("second"); });
    // Setting a known key again swaps the callback but keeps its place, so "first again" still
    // precedes "second".
    director().setFramePump(&first, [&] { order.push_back("first again"); });
    director().queueTouch(TouchPhase::Began, 0, {10, 10});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"first again", "second", "touch", "update"}));
    order.clear();
    director().removeFramePump(&first);
    step();
    // No "touch" this time, because the queued touch was used up by the frame before.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "update"}));
}

TEST_F(DirectorTest, APumpMayRemoveItselfOrAddAnotherWhileThePumpsRun) {
    std::vector<std::string> order;
    int self = 0;
    int added = 0;
    director().setFramePump(&self, [&] {
        order.push_back("once");
        // The lambda goes on using its captures after removing itself, so the director has to keep
        // the callable alive until it returns.
        director().removeFramePump(&self);
        director().setFramePump(&added, [&] { order.push_back("added"); });
    });
    step(3);
    // The added pump already runs in the frame that adds it: "once" and "added" in the first
    // frame, then "added" in each of the other two.
    EXPECT_EQ(order, (std::vector<std::string>{"once", "added", "added", "added"}));
}

} // namespace
