/*
 * Plays movements of the fixture armature one step at a time and checks the bones' poses and the
 * events sent to the listener. The fixture's listener writes each event down with the number of
 * the step in which it came, such as "complete:boom@30", so a single comparison covers kind, order
 * and timing. The tests rely on one step moving a movement on by one frame. Further cases cover
 * pausing, removal from within the listener, and names that do not exist.
 */
#include "engine/animation/Armature.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"
#include "support/FixturePath.h"
#include "support/LogCapture.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// There is no default case, so compilers that warn about unhandled enum values will point here
// when one is added; until then it would show up as "?".
const char* nameOf(MovementEventType type) {
    switch (type) {
    case MovementEventType::Start:
        return "start";
    case MovementEventType::Complete:
        return "complete";
    case MovementEventType::LoopComplete:
        return "loop";
    }
    return "?";
}

// The fixture's "boom" lasts 30 frames at 60 frames a second.
class ArmatureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(
            testing_support::fixturePath("animations/testEffect.ExportJson")));
        scene = runNewScene();
        armature = Armature::create("testEffect");
        scene->addChild(armature);
        // Tests that set a listener of their own replace this one, and then record what they need
        // themselves.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature* sender, MovementEventType type, const std::string& movement) {
                EXPECT_EQ(sender, armature);
                heard.push_back(std::string(nameOf(type)) + ":" + movement + "@" + std::to_string(stepsTaken));
            });
    }

    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so an event during the very first step is marked @1, not
            // @0.
            ++stepsTaken;
            step();
        }
    }

    Scene* scene = nullptr;
    Armature* armature = nullptr;
    std::vector<std::string> heard;
    int stepsTaken = 0;
};

TEST_F(ArmatureTest, TheArmatureBuildsItsBonesByNameWithTheirParentsAndSetupPoses) {
    Bone* ring = armature->getBone("ring");
    Bone* spark = armature->getBone("spark");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(spark, nullptr);
    // A bone without a parent in the data hangs on the armature itself, while one that names a
    // parent hangs on that bone.
    EXPECT_EQ(ring->getParent(), armature);
    EXPECT_EQ(spark->getParent(), ring);
    EXPECT_EQ(spark->getPosition(), Vec2(10, 0));
    EXPECT_EQ(spark->getOpacity(), 200);
    EXPECT_EQ(ring->getDisplay()->getSpriteFrameName(), "ring.png");
}

TEST_F(ArmatureTest, AMovementPlayedOnceCompletesExactlyOnceAfterItsLength) {
    armature->getAnimation()->play("boom");
    // One step short of the 30 frames: only Start may have come, and it comes with the first step,
    // not from within play().
    stepFrames(29);
    EXPECT_EQ(heard, (std::vector<std::string>{"start:boom@1"}));
    stepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"start:boom@1", "complete:boom@30"}));
    // Stepping far past the end shows that a finished movement neither starts over nor reports
    // again.
    stepFrames(60);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_TRUE(armature->getAnimation()->isComplete());
}

TEST_F(ArmatureTest, TheBonesFollowTheKeyFramesWhileTheMovementPlays) {
    armature->getAnimation()->play("boom");
    Bone* ring = armature->getBone("ring");
    // No step has been taken yet: play() itself puts the bones into the movement's first pose.
    EXPECT_FLOAT_EQ(ring->getScaleX(), 0.5f);
    stepFrames(20); // frame 20: half way from key frame 10 to 30
    // The scale goes from 0.5 at key frame 10 to 2 at key frame 30, so half way it is 0.5 + 0.5 *
    // 1.5 = 1.25.
    EXPECT_NEAR(ring->getScaleX(), 1.25f, 1e-3);
    EXPECT_NEAR(ring->getRotation(), 45.0f, 1e-3);
    EXPECT_EQ(ring->getDisplay()->getSpriteFrameName(), "ring_bright.png");
    // Frame 30 is the last key frame, whose values must be reached in full and not stop just
    // short.
    stepFrames(10);
    EXPECT_FLOAT_EQ(ring->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(ring->getScaleY(), 1.5f);
    EXPECT_EQ(ring->getOpacity(), 0);
    EXPECT_EQ(ring->getPosition(), Vec2(0, 30));
}

TEST_F(ArmatureTest, ALoopingMovementReportsEachRoundAndNeverCompletes) {
    armature->getAnimation()->play("spin");
    stepFrames(30);
    // A round lasts 10 frames. Start is reported for the first round only; later rounds show up as
    // loop events.
    EXPECT_EQ(heard, (std::vector<std::string>{"start:spin@1", "loop:spin@10", "loop:spin@20", "loop:spin@30"}));
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, PlayingOnceOverridesTheMovementsOwnLoop) {
    // The 0 asks for a single run although the data says loop, so Complete comes at step 10 and
    // the other 15 steps stay silent.
    armature->getAnimation()->play("spin", 0);
    stepFrames(25);
    EXPECT_EQ(heard, (std::vector<std::string>{"start:spin@1", "complete:spin@10"}));
}

TEST_F(ArmatureTest, TheListenerMayRemoveTheArmatureWhenItsMovementCompletes) {
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* sender, MovementEventType type, const std::string&) {
            // The armature leaves the scene in the middle of its own update. The line after this
            // uses only the event type and the test's list, no longer the sender.
            if (type == MovementEventType::Complete) sender->removeFromParent();
            heard.push_back(nameOf(type));
        });
    armature->getAnimation()->play("boom");
    // Ten steps beyond the end, so anything that still reached for the removed armature would show
    // up here.
    stepFrames(40);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, APausedArmatureStandsStill) {
    armature->getAnimation()->play("boom");
    stepFrames(10);
    armature->pause();
    stepFrames(100);
    EXPECT_EQ(heard.size(), 1u);
    armature->resume();
    stepFrames(20);
    // 10 steps played, 100 paused and 20 played again: the movement's 30th frame falls on step
    // 130.
    EXPECT_EQ(heard.back(), "complete:boom@130");
}

TEST_F(ArmatureTest, AnUnknownMovementIsLoggedAndCompletesAtTheNextStep) {
    testing_support::LogCapture logs;
    armature->getAnimation()->play("boom9");
    EXPECT_TRUE(logs.has({"testEffect", "no movement \"boom9\""}));
    stepFrames(1);
    // Both events come in the same step, so code that waits for Complete goes on even when the
    // movement's name is wrong.
    EXPECT_EQ(heard, (std::vector<std::string>{"start:boom9@1", "complete:boom9@1"}));
}

TEST_F(ArmatureTest, AnUnknownArmatureIsLoggedAndStillCompletesWhatItIsAskedToPlay) {
    testing_support::LogCapture logs;
    Armature* empty = Armature::create("nothing");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(logs.has({"no armature data named \"nothing\""}));
    scene->addChild(empty);
    bool completed = false;
    empty->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
        // Once set the flag stays set, whatever event comes later.
        completed = completed || type == MovementEventType::Complete;
    });
    empty->getAnimation()->play("boom");
    step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

} // namespace
