/*
 * Checks that armatures are recycled: give() keeps one that has left the stage, take() prefers a
 * kept one to building another, and prepare() stocks some in advance. A recycled or prepared
 * armature must move exactly like a new one, which is tested by playing both side by side and
 * comparing their bones frame by frame. The fixture data is registered before each test, since
 * armatures are built from it by name.
 */
#include "engine/animation/ArmaturePool.h"

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/app/EngineReset.h"
#include "support/EngineTest.h"
#include "support/FixturePath.h"

#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// The part of a bone's state that the replay tests compare. The floats are compared exactly,
// without a tolerance, because both armatures should go through the same arithmetic.
struct Pose {
    Vec2 position;
    float scaleX;
    float rotation;
    std::uint8_t opacity;
    bool operator==(const Pose&) const = default;
};

// Both bones must exist in the armature, as the pointers are used unchecked. The fixed order of
// names lets two results be compared entry by entry.
std::vector<Pose> posesOf(const Armature& armature) {
    std::vector<Pose> poses;
    for (const char* name : {"ring", "spark"}) {
        const Bone* bone = armature.getBone(name);
        poses.push_back({bone->getPosition(), bone->getScaleX(), bone->getRotation(), bone->getOpacity()});
    }
    return poses;
}

// The fixture's "boom" lasts 30 frames at 60 frames a second.
class ArmaturePoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp() skips the test body, so no test runs without the data.
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(
            testing_support::fixturePath("animations/testEffect.ExportJson")));
        scene = runNewScene();
    }

    // Plays "boom" to its end on the stage, then takes it off as the game does.
    Armature* playThroughAndGiveBack() {
        Armature* armature = ArmaturePool::getInstance().take("testEffect");
        scene->addChild(armature);
        // Only Complete matters, as Start arrives here too. Removal has to come before give(),
        // because the pool does not keep an armature that is still on the stage.
        armature->getAnimation()->setMovementEventCallFunc(
            [](Armature* sender, MovementEventType type, const std::string&) {
                if (type != MovementEventType::Complete) return;
                sender->removeFromParent();
                ArmaturePool::getInstance().give(sender);
            });
        armature->getAnimation()->play("boom");
        // One step more than the 30 frames of the movement, so Complete has come and the armature
        // is back in the pool on return.
        step(31);
        return armature;
    }

    Scene* scene = nullptr;
};

TEST_F(ArmaturePoolTest, AnArmatureThatPlayedAndLeftIsHandedOutAgainInsteadOfANewOne) {
    Armature* first = playThroughAndGiveBack();
    EXPECT_EQ(ArmaturePool::getInstance().getKeptCount("testEffect"), 1u);
    EXPECT_EQ(ArmaturePool::getInstance().take("testEffect"), first);
    EXPECT_EQ(ArmaturePool::getInstance().getKeptCount("testEffect"), 0u);
}

TEST_F(ArmaturePoolTest, AReusedArmatureReplaysEveryFrameAsANewOneWould) {
    Armature* reused = playThroughAndGiveBack();
    ASSERT_EQ(ArmaturePool::getInstance().take("testEffect"), reused);
    // Built directly, not through the pool, so it is certain to be an unused one to compare with.
    Armature* fresh = Armature::create("testEffect");
    for (Armature* armature : {reused, fresh}) {
        scene->addChild(armature);
        armature->getAnimation()->play("boom");
    }
    for (int frame = 0; frame < 30; ++frame) {
        // Compared before the step, so frame 0 is the pose straight after play(), where leftovers
        // of the earlier run would show first.
        ASSERT_EQ(posesOf(*reused), posesOf(*fresh)) << "frame " << frame;
        step();
    }
    EXPECT_EQ(reused->getAnimation()->isComplete(), fresh->getAnimation()->isComplete());
}

TEST_F(ArmaturePoolTest, AnArmatureStillOnTheStageIsNotKept) {
    Armature* armature = Armature::create("testEffect");
    scene->addChild(armature);
    ArmaturePool::getInstance().give(armature);
    EXPECT_EQ(ArmaturePool::getInstance().getKeptCount("testEffect"), 0u);
    // An armature refused by give() must not be handed out a second time while the scene still
    // shows it.
    EXPECT_NE(ArmaturePool::getInstance().take("testEffect"), armature);
}

TEST_F(ArmaturePoolTest, PreparedArmaturesAreHandedOutUnplayedBeforeAnyIsBuilt) {
    // The number is a total to reach, not an amount to add: asking for 3 and then for 2 leaves 3,
    // not 5.
    ArmaturePool::getInstance().prepare("testEffect", 3);
    ArmaturePool::getInstance().prepare("testEffect", 2); // already enough
    EXPECT_EQ(ArmaturePool::getInstance().getKeptCount("testEffect"), 3u);
    Armature* prepared = ArmaturePool::getInstance().take("testEffect");
    EXPECT_EQ(ArmaturePool::getInstance().getKeptCount("testEffect"), 2u);
    Armature* fresh = Armature::create("testEffect");
    for (Armature* armature : {prepared, fresh}) {
        scene->addChild(armature);
        armature->getAnimation()->play("boom");
    }
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_EQ(posesOf(*prepared), posesOf(*fresh)) << "frame " << frame;
        step();
    }
}

TEST_F(ArmaturePoolTest, PreparingANameWithoutArmatureDataBuildsNothing) {
    ArmaturePool::getInstance().prepare("noSuchEffect", 4);
    EXPECT_EQ(ArmaturePool::getInstance().getKeptCount("noSuchEffect"), 0u);
}

TEST_F(ArmaturePoolTest, ResettingTheEngineDropsTheKeptArmatures) {
    // Leaves one armature in the pool, so the 0 below is the work of the reset.
    playThroughAndGiveBack();
    resetEngine();
    EXPECT_EQ(ArmaturePool::getInstance().getKeptCount("testEffect"), 0u);
}

} // namespace
