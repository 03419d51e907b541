/*
 * Steps a scene by hand with chosen frame lengths and checks when actions fire and where they
 * leave their node. The common rule is that time left over when an action ends is not lost: it
 * passes to the next part of a sequence, to the next round of a repeat, or through the callback's
 * argument to an action started there. Tests start actions on `node`, advance time with step, and
 * read the labels collected in `calls` or the node's properties. Starting an action does nothing
 * visible until a step, unless elapsed time is passed along with it.
 */
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class ActionTimingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runNewScene();
        node = Node::create();
        scene->addChild(node);
    }
    // The label is captured by value because the callback runs in a later step, when the argument
    // may be gone.
    CallFunc* mark(const std::string& label) {
        return CallFunc::create([this, label] { calls.push_back(label); });
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ActionTimingTest, ADelayThenCallbackSteppedOnceByALongerFrameFiresTheCallback) {
    node->runAction(Sequence::create({DelayTime::create(0.1f), mark("a")}));
    // The frame outlasts the delay by 0.15 s, and the callback takes no time, so both complete
    // within this one step.
    step(1, 0.25f);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(ActionTimingTest, ActionsStartOnTheFrameAfterTheyAreRun) {
    node->runAction(mark("a"));
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_EQ(calls.size(), 1u);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// UnevenFrames plays the frames once; ChainedWaits repeats them in a cycle.
struct FramePlan {
    const char* name;
    std::vector<float> frames;
};

class UnevenFrames : public ActionTimingTest, public ::testing::WithParamInterface<FramePlan> {};

// Callbacks at 0.1, 0.3 and 0.6 s of play time, whatever the frame rate.
TEST_P(UnevenFrames, EveryCallbackFiresInOrderOnTheFrameThatCrossesItsTime) {
    struct Fired {
        std::string label;
        double frameEnd;
        double frameStart;
    };
    std::vector<Fired> fired;
    double playTime = 0.0;
    double frameStart = 0.0;
    // The label is copied, but the two times are captured by reference, so each entry holds the
    // frame in which the callback really ran.
    auto at = [&](const std::string& label) {
        return CallFunc::create([&, label] { fired.push_back({label, playTime, frameStart}); });
    };
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), at("a"), DelayTime::create(0.2f), at("b"), MoveBy::create(0.3f, {30, 0}), at("c")}));
    // An action run before a frame is stepped by that whole frame.
    for (float dt : GetParam().frames) {
        frameStart = playTime;
        // Advanced before the step, so that a callback sees the end of its own frame. Swapping the
        // two lines would record every event one frame early.
        playTime += dt;
        step(1, dt);
    }
    ASSERT_EQ(fired.size(), 3u);
    const double due[] = {0.1, 0.3, 0.6};
    // With the uneven plan the frames end at 0.05, 0.55, 0.56 and 0.76: "a" and "b" both fire in
    // the second frame, which runs from 0.05 to 0.55, and "c" in the fourth. The slack of 1e-5
    // absorbs the rounding of summed float frames.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fired[i].label, std::string(1, static_cast<char>('a' + i)));
        // Fired on the frame that crossed its due time, never earlier or later.
        EXPECT_GE(fired[i].frameEnd + 1e-5, due[i]);
        EXPECT_LT(fired[i].frameStart, due[i] + 1e-5);
    }
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, UnevenFrames,
                         ::testing::Values(FramePlan{"one_long", {1.0f}},
                                           FramePlan{"sixtieths", std::vector<float>(40, 1.0f / 60)},
                                           FramePlan{"uneven", {0.05f, 0.5f, 0.01f, 0.2f}},
                                           FramePlan{"exact", {0.1f, 0.2f, 0.3f}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ActionTimingTest, AWaitOfAWholeNumberOfFramesEndsOnItsLastFrame) {
    const struct {
        float duration;
        int frames;
    } rows[] = {{0.75f, 45}, {0.3f, 18}, {0.9f, 54}, {0.2f, 12}, {1.5f, 90}, {3.0f, 180}, {60.0f, 3600}};
    // 0.75 s is 45 frames of 1/60 s, and 60 s is 3600. Sums of 1/60 are not exact, so a strict
    // comparison could come out just short and cost one more frame.
    for (const auto& row : rows) {
        int fired = 0;
        node->runAction(Sequence::create({DelayTime::create(row.duration), CallFunc::create([&] { ++fired; })}));
        int frames = 0;
        // The margin of ten frames ends the loop if the callback never comes, so the test fails
        // instead of hanging.
        while (fired == 0 && frames < row.frames + 10) {
            step();
            ++frames;
        }
        EXPECT_EQ(frames, row.frames) << row.duration << " s";
    }
}

// Waits that start each other from their callbacks, as a song's timeline does.
class ChainedWaits : public ActionTimingTest, public ::testing::WithParamInterface<FramePlan> {
protected:
    static constexpr float kWait = 0.1875f; // 11.25 frames of 1/60 s
    static constexpr int kWaits = 200;

    // Starts one wait with `elapsed` seconds of it already used. The callback receives the time by
    // which the frame overshot and hands it to the next wait. At 1/60 s the first wait ends at
    // 0.1875 within the frame that ends at 0.2, so the second begins with 0.0125 s gone.
    void runNext(float elapsed) {
        node->runAction(Sequence::create({DelayTime::create(kWait), CallFunc::create([this](float leftover) {
                                              fired.push_back({playTime, frameStart});
                                              // Checked after the entry is added, so the chain
                                              // stops at exactly kWaits entries. In a 1 s frame
                                              // several waits finish inside one another.
                                              if (fired.size() < kWaits) runNext(leftover);
                                          })}),
                        elapsed);
    }
    struct Fired {
        double frameEnd;
        double frameStart;
    };
    std::vector<Fired> fired;
    double playTime = 0.0;
    double frameStart = 0.0;
};

TEST_P(ChainedWaits, EachStartsWithTheLeftoverOfTheOneBeforeAndNoneDrifts) {
    runNext(0.0f);
    // The slowest plan needs about 5400 frames for the 37.5 s; the cap only ends a chain that has
    // stalled.
    for (std::size_t i = 0; fired.size() < kWaits && i < 100000; ++i) {
        const float dt = GetParam().frames[i % GetParam().frames.size()];
        frameStart = playTime;
        playTime += dt;
        step(1, dt);
    }
    ASSERT_EQ(fired.size(), static_cast<std::size_t>(kWaits));
    for (std::size_t k = 0; k < fired.size(); ++k) {
        // 0.1875 is exact in binary, so the due times carry no rounding of their own. If leftovers
        // were dropped, each wait at 1/60 s would take 12 whole frames, or 0.2 s, and the last
        // would end 2.5 s late.
        const double due = static_cast<double>(k + 1) * kWait;
        ASSERT_GE(fired[k].frameEnd + 1e-5, due) << "wait " << k;
        ASSERT_LT(fired[k].frameStart, due + 1e-5) << "wait " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ChainedWaits,
                         ::testing::Values(FramePlan{"sixtieths", {1.0f / 60}}, FramePlan{"thirtieths", {1.0f / 30}},
                                           FramePlan{"hundred_forty_fourths", {1.0f / 144}},
                                           FramePlan{"hitch", {1.0f / 60, 1.0f / 60, 1.0f, 1.0f / 60}},
                                           FramePlan{"uneven", {0.05f, 0.011f, 0.3f, 1.0f / 144}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ActionTimingTest, AnActionRunWithMoreElapsedTimeThanItLastsCompletesAtOnce) {
    node->runAction(Sequence::create({CallFunc::create([this](float leftover) {
        calls.push_back("first");
        node->runAction(Sequence::create({DelayTime::create(0.1f), mark("second"), DelayTime::create(0.1f),
                                          mark("third"), DelayTime::create(0.5f), mark("fourth")}),
                        leftover);
    })}));
    // The leftover of 0.35 s covers both 0.1 s waits and puts 0.15 s into the last one. The next
    // steps bring that to 0.45 and 0.51 s, so "fourth" fires only on the final one.
    step(1, 0.35f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    step(1, 0.3f);
    EXPECT_EQ(calls.size(), 3u) << "0.45 s of the last 0.5 s wait have gone";
    step(1, 0.06f);
    EXPECT_EQ(calls.back(), "fourth");
}

TEST_F(ActionTimingTest, AnActionRunWithElapsedTimeIsNotSteppedAgainInThatFrame) {
    Node* later = Node::create();
    scene->addChild(later);
    node->runAction(CallFunc::create([&](float leftover) {
        later->runAction(Sequence::create({DelayTime::create(0.1f), mark("due")}), leftover);
    }));
    later->runAction(RepeatForever::create(DelayTime::create(1.0f))); // so `later` steps after `node`
    // `later` is stepped after `node` in this same frame. Counting the frame again would make 0.12
    // s and fire "due" at once; it must hold 0.06 s until the next frame.
    step(1, 0.06f);
    EXPECT_TRUE(calls.empty()) << "0.06 s elapsed, not twice that";
    step(1, 0.06f);
    EXPECT_EQ(calls, std::vector<std::string>{"due"});
}

TEST_F(ActionTimingTest, ZeroDurationsCompleteOnTheFirstStep) {
    node->runAction(Sequence::create({MoveTo::create(0.0f, {5, 6}), ScaleTo::create(0.0f, 2.0f),
                                      FadeTo::create(0.0f, 10), DelayTime::create(0.0f), mark("done")}));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(calls.size(), 1u);
    // Finished actions are removed from the node in the same step.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, IntervalActionsSnapToTheirExactEndValues) {
    node->setPosition(1, 1);
    node->setOpacity(0);
    node->setColor({0, 0, 0});
    node->runAction(Spawn::create({MoveTo::create(0.3f, {101, -49}), ScaleTo::create(0.3f, 1.2f, 0.5f),
                                   RotateBy::create(0.3f, 360.0f), FadeIn::create(0.3f),
                                   TintTo::create(0.3f, 255, 128, 7), RotateTo::create(0.3f, Vec3(0, -86, 0))}));
    // Six steps reach 0.2742 s and the seventh 0.3199 s, past the end. The targets must still be
    // hit exactly, hence EXPECT_EQ and no tolerance.
    step(7, 0.0457f);
    EXPECT_EQ(node->getPosition(), Vec2(101, -49));
    EXPECT_EQ(node->getScaleX(), 1.2f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getRotation3D(), Vec3(0, -86, 0));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), (Color3B{255, 128, 7}));
}

TEST_F(ActionTimingTest, ASpawnEndsWithItsLongestChildAndPassesOnTheLeftover) {
    node->runAction(Sequence::create(
        {Spawn::create({DelayTime::create(0.1f), Sequence::create({DelayTime::create(0.3f), mark("inner")})}),
         mark("after")}));
    step();
    // Together with the first 1/60 s frame this makes about 0.217 s: the short child is done, but
    // the spawn waits for the 0.3 s one. The next step passes 0.3 s, and "after" runs in that same
    // frame.
    step(1, 0.2f);
    EXPECT_TRUE(calls.empty());
    step(1, 0.15f);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner", "after"}));
}

TEST_F(ActionTimingTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    int count = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++count; })})));
    step();
    // About 0.367 s have passed, enough for three rounds in one frame. The remaining 0.067 s and
    // the next 0.05 s complete the fourth, which a repeat restarting from zero would miss.
    step(1, 0.35f);
    EXPECT_EQ(count, 3);
    step(1, 0.05f);
    EXPECT_EQ(count, 4);
}

TEST_F(ActionTimingTest, RepeatForeverOfAZeroLengthBodyRunsOnceAndStops) {
    int count = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++count; })));
    step(3);
    // A body without duration uses up no time, so repeating it within a step would never end. It
    // runs once and the action counts as finished.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RemoveSelfEndsTheSequenceAndFreesTheNode) {
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), mark("never")}));
    // Ten frames are about 0.167 s, past the delay. Removing the node ends its actions, so the
    // step behind RemoveSelf is not reached.
    step(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionTimingTest, ACallbackThatRemovesItsOwnNodeIsSafe) {
    // Here the node leaves the scene while its own sequence is being stepped, and the rest of that
    // sequence must not run.
    node->runAction(Sequence::create({CallFunc::create([this] { node->removeFromParent(); }), mark("never")}));
    step(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ActionTimingTest, PausedNodesHoldTheirActionsAndResumeWhereTheyStopped) {
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    step();
    step(30);
    // 31 of the 60 frames have run. The paused frames must add nothing, and 30 more must reach the
    // end; a move begun anew on resume would fall short.
    float before = node->getPositionX();
    node->pause();
    step(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), before);
    node->resume();
    step(30);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
}

TEST_F(ActionTimingTest, ActionsOfANodeOffTheStageStandStill) {
    Node* offStage = Node::create();
    // Keeps the node alive while it has no parent; the reference is given up once the scene holds
    // the node.
    offStage->retain();
    offStage->runAction(MoveBy::create(0.1f, {10, 0}));
    // Longer than the whole 0.1 s move, so any stepping off the stage would show in the position.
    step(10);
    EXPECT_EQ(offStage->getPositionX(), 0.0f);
    scene->addChild(offStage);
    offStage->release();
    step(10);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 10.0f);
}

TEST_F(ActionTimingTest, StoppingByTagLeavesTheOtherActionsRunning) {
    Action* a = node->runAction(MoveBy::create(1.0f, {10, 0}));
    a->setTag(7);
    node->runAction(FadeOut::create(1.0f));
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionTimingTest, ClonesRunIndependentlyOfTheirOriginal) {
    Node* other = Node::create();
    scene->addChild(other);
    auto* original = Sequence::create({MoveBy::create(0.2f, {10, 0}), MoveBy::create(0.2f, {0, 10})});
    node->runAction(original);
    // Cloned after the original was started but before any step. Progress shared between the two
    // would leave a node short of its full path of 10 across and 10 up.
    other->runAction(original->clone());
    step(60);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(other->getPosition(), Vec2(10, 10));
}

} // namespace
