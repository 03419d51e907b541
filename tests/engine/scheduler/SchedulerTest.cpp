/*
 * Drives node timers and updates by stepping the engine a given number of frames of a given
 * length, so time is exact and no real clock is involved. The fixture puts one node in a running
 * scene; callbacks count their calls or record the time they receive. Scheduling never calls back
 * at once: a step has to pass first, and a timer is known by its key within its node.
 */
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "support/RecordingNode.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

namespace {

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runNewScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> journal; // outlives the nodes: the engine resets first
};

TEST_F(SchedulerTest, ScheduleOnceWithNoDelayRunsOnTheNextFrameNotAtOnce) {
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.0f, "scheduleOnce");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(node->isScheduled("scheduleOnce"));
    step();
    EXPECT_EQ(calls, 1);
    // Five more frames show that the timer is spent and not repeating.
    step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("scheduleOnce"));
}

TEST_F(SchedulerTest, ScheduleOnceFromInsideAnUpdateWaitsForTheFollowingFrame) {
    int calls = 0;
    // The inner timer is added while the step is running. With no delay it could fire in that same
    // step, but it must wait for the next.
    node->scheduleOnce([&](float) { node->scheduleOnce([&](float) { ++calls; }, 0.0f, "inner"); }, 0.0f, "outer");
    step();
    EXPECT_EQ(calls, 0);
    step();
    EXPECT_EQ(calls, 1);
}

struct RepeatCase {
    const char* name;
    float interval;
    float frame;
    int frames;
    int expectedCalls;
};

class RepeatingTimers : public SchedulerTest, public ::testing::WithParamInterface<RepeatCase> {};

// Time left over after a call has to carry into the next interval. At 60 frames a second a timer
// of 0.02 s restarted from zero would fire every second frame, 30 times instead of 50. A frame of
// 0.1 s holds five intervals, so ten frames also give 50 calls. A zero interval means once a
// frame.
TEST_P(RepeatingTimers, FireOncePerIntervalOfPlayTimeWhateverTheFrameLength) {
    const RepeatCase& c = GetParam();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, c.interval, "tick");
    step(c.frames, c.frame);
    EXPECT_EQ(calls, c.expectedCalls);
}

// The last argument turns the case name into part of the test name, where GoogleTest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RepeatingTimers,
                         ::testing::Values(RepeatCase{"fifty_per_second_at_60fps", 0.02f, kFrame, 60, 50},
                                           RepeatCase{"long_frames_fire_every_period", 0.02f, 0.1f, 10, 50},
                                           RepeatCase{"every_frame_when_interval_is_zero", 0.0f, 0.5f, 7, 7}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SchedulerTest, AnEveryFrameTimerReceivesEachFramesTime) {
    std::vector<float> steps;
    node->schedule([&](float dt) { steps.push_back(dt); }, 0.0f, "k");
    // These lengths have exact binary values, so the recorded times can be compared with ==.
    step(1, 0.25f);
    step(1, 0.5f);
    step(1, 0.125f);
    EXPECT_EQ(steps, (std::vector<float>{0.25f, 0.5f, 0.125f}));
}

TEST_F(SchedulerTest, RescheduingAKeyReplacesTheTimer) {
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, 0.0f, "k");
    node->schedule([&](float) { ++second; }, 0.0f, "k");
    step(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItself) {
    int calls = 0;
    node->schedule(
        [&](float) {
            // Removes the timer while its own callback is running; the remaining three frames must
            // not reach it.
            if (++calls == 2) node->unschedule("k");
        },
        0.0f, "k");
    step(5);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, PausingANodeStopsItsUpdateAndTimersUntilResumed) {
    auto* recorder = testing_support::RecordingNode::create("n", &journal);
    scene->addChild(recorder);
    recorder->scheduleUpdate();
    int calls = 0;
    recorder->schedule([&](float) { ++calls; }, 0.0f, "k");
    step(2);
    recorder->pause();
    step(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "n:update"), 2);
    recorder->resume();
    step();
    // One step adds one call: the five paused frames are not made up for.
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, UpdatesReceiveTheFrameTime) {
    struct Probe : Node {
        float total = 0.0f;
        void update(float dt) override { total += dt; }
    };
    auto* probe = new Probe();
    // Hands the reference from new to the pool; the scene takes its own when the node is added.
    probe->autorelease();
    scene->addChild(probe);
    probe->scheduleUpdate();
    step(1, 0.25f);
    step(1, 0.5f);
    EXPECT_FLOAT_EQ(probe->total, 0.75f);
}

TEST_F(SchedulerTest, RemovalWithCleanupDropsTheNodesTimers) {
    int calls = 0;
    // Removal could drop the last reference, so the node is held until the scene owns it again.
    node->retain();
    node->schedule([&](float) { ++calls; }, 0.0f, "k");
    node->removeFromParentAndCleanup(true);
    // Back in the running scene, the node could receive timer calls again, so zero calls means
    // that the timer is gone and not merely stopped.
    scene->addChild(node);
    node->release();
    step(3);
    EXPECT_EQ(calls, 0);
}

} // namespace
