#include "engine/animation/ArmatureDataManager.h"

#include "support/EngineTest.h"
#include "support/FixturePath.h"
#include "support/LogCapture.h"

#include <thread>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class ArmatureDataManagerTest : public EngineTest {
protected:
    static ArmatureDataManager& manager() { return ArmatureDataManager::getInstance(); }
    static std::string effectFile() { return testing_support::fixturePath("animations/testEffect.ExportJson"); }
};

TEST_F(ArmatureDataManagerTest, AnAsynchronousLoadCallsBackOnTheMainThreadAtTheNextFrame) {
    std::vector<float> progress;
    std::thread::id calledOn;
    manager().addArmatureFileInfoAsync(effectFile(), [&](float p) {
        progress.push_back(p);
        calledOn = std::this_thread::get_id();
    });
    EXPECT_EQ(manager().getPendingLoadCount(), 1u);
    manager().waitForLoads();
    // Parsed, but not yet handed over: that waits for the frame.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(manager().getArmatureData("testEffect"), nullptr);
    step();
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_NE(manager().getArmatureData("testEffect"), nullptr);
    EXPECT_EQ(manager().getPendingLoadCount(), 0u);
}

TEST_F(ArmatureDataManagerTest, AFailedAsynchronousLoadIsLoggedAndStillCallsBack) {
    testing_support::LogCapture logs;
    int calls = 0;
    manager().addArmatureFileInfoAsync("nowhere.ExportJson", [&](float) { ++calls; });
    manager().addArmatureFileInfoAsync(effectFile(), [&](float) { ++calls; });
    manager().waitForLoads();
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(logs.has({"[armature]", "nowhere.ExportJson", "not found"}));
}

TEST_F(ArmatureDataManagerTest, ALoadNowRegistersTheDataAndSaysWhetherItWorked) {
    testing_support::LogCapture logs;
    EXPECT_TRUE(manager().addArmatureFileInfo(effectFile()));
    auto data = manager().getArmatureData("testEffect");
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->findMovement("boom"), nullptr);
    EXPECT_FALSE(manager().addArmatureFileInfo("nowhere.ExportJson"));
}

TEST_F(ArmatureDataManagerTest, ResettingDropsTheDataAndCallbacksStillWaiting) {
    int calls = 0;
    manager().addArmatureFileInfo(effectFile());
    manager().addArmatureFileInfoAsync(effectFile(), [&](float) { ++calls; });
    ArmatureDataManager::resetInstance();
    step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager().getArmatureData("testEffect"), nullptr);
}

} // namespace
