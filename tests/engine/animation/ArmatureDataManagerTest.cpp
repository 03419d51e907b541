/*
 * Covers the two ways of loading an armature file: at once, or on a loader thread whose results
 * wait until a frame step hands them over. Most asynchronous tests ask for a load, call
 * waitForLoads() so that parsing is over, then step() to deliver data and callbacks. Checks placed
 * between the last two calls show that nothing arrives early. Registered data, prefetched results
 * and waiting callbacks are all state of one shared manager, which resetInstance() drops.
 */
#include "engine/animation/ArmatureDataManager.h"

#include "support/EngineTest.h"
#include "support/FixturePath.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <thread>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class ArmatureDataManagerTest : public EngineTest {
protected:
    // Looks the instance up on every call instead of keeping a reference, so it still works in the
    // tests that call resetInstance() midway.
    static ArmatureDataManager& manager() { return ArmatureDataManager::getInstance(); }
    static std::string effectFile() { return testing_support::fixturePath("animations/testEffect.ExportJson"); }
};

TEST_F(ArmatureDataManagerTest, AnAsynchronousLoadCallsBackOnTheMainThreadAtTheNextFrame) {
    std::vector<float> progress;
    // A default-constructed id matches no running thread, so the comparison below also fails if
    // the callback never ran.
    std::thread::id calledOn;
    manager().addArmatureFileInfoAsync(effectFile(), [&](float p) {
        progress.push_back(p);
        calledOn = std::this_thread::get_id();
    });
    // The load counts as pending from the request on, and is off the count once the frame has
    // delivered it.
    EXPECT_EQ(manager().getPendingLoadCount(), 1u);
    manager().waitForLoads();
    // Parsed, but not yet handed over: that waits for the frame.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(manager().getArmatureData("testEffect"), nullptr);
    step();
    // One file gives one call with 1.0; comparing the whole vector also catches a second call or a
    // partial progress value.
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_NE(manager().getArmatureData("testEffect"), nullptr);
    EXPECT_EQ(manager().getPendingLoadCount(), 0u);
}

TEST_F(ArmatureDataManagerTest, AFailedAsynchronousLoadIsLoggedAndStillCallsBack) {
    testing_support::LogCapture logs;
    int calls = 0;
    manager().addArmatureFileInfoAsync("nowhere.ExportJson", [&](float) { ++calls; });
    // The good file queued behind the missing one shows that a failure does not hold up the loads
    // after it.
    manager().addArmatureFileInfoAsync(effectFile(), [&](float) { ++calls; });
    manager().waitForLoads();
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(logs.has({"[armature]", "nowhere.ExportJson", "not found"}));
}

TEST_F(ArmatureDataManagerTest, TheLoaderThreadLogsNothingItsProblemsAreLoggedOnTheMainThread) {
    std::vector<std::thread::id> loggedOn;
    engine::setLogSink(
        [&loggedOn](std::string_view, std::string_view) { loggedOn.push_back(std::this_thread::get_id()); });
    testsupport::TempFolder folder;
    // This is valid JSON with a wrong kind of name and bone, so its faults come from parsing,
    // while those of nowhere.ExportJson come from finding the file.
    folder.write("bad.ExportJson", "{\"name\": 3, \"bones\": [1]}");
    FileUtils::getInstance().setResourceRoot(folder.path().string());
    // Only the log matters here, so both loads pass an empty callback, which delivery must not try
    // to call.
    manager().addArmatureFileInfoAsync("nowhere.ExportJson", {});
    manager().addArmatureFileInfoAsync("bad.ExportJson", {});
    manager().waitForLoads();
    EXPECT_TRUE(loggedOn.empty()) << "nothing is logged before the frame delivers";
    step();
    // The sink writes into a local vector, so it has to be taken out before the test returns.
    engine::setLogSink({});
    // At least one message per file; the number is left open because one bad file may have several
    // problems.
    EXPECT_GE(loggedOn.size(), 2u);
    for (auto id : loggedOn) EXPECT_EQ(id, std::this_thread::get_id());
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
    // There is no waitForLoads() before this, so the loader may still be busy with the file when
    // the instance goes. The step afterwards would expose a callback that outlived the reset.
    ArmatureDataManager::resetInstance();
    step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager().getArmatureData("testEffect"), nullptr);
}

TEST_F(ArmatureDataManagerTest, APrefetchedFileIsHandedToItsFirstAsynchronousLoadAtTheNextFrameWithoutReadingItAgain) {
    testsupport::TempFolder folder;
    // Works on a copy, because the test deletes the file later to prove that it is not read twice.
    std::filesystem::copy_file(effectFile(), folder.file("effect.ExportJson"));
    FileUtils::getInstance().setResourceRoot(folder.path().string());
    manager().prefetchArmatureFileInfo("effect.ExportJson");
    // The file must be fully read before it is removed below, otherwise the prefetch itself would
    // fail.
    manager().waitForLoads();
    step();
    EXPECT_EQ(manager().getArmatureData("testEffect"), nullptr) << "nothing is registered before it is asked for";
    // Read once: the file is gone by the time the scene asks.
    std::filesystem::remove(folder.path() / "effect.ExportJson");
    int calls = 0;
    manager().addArmatureFileInfoAsync("effect.ExportJson", [&](float) { ++calls; });
    // No wait for the loader thread: the parsed data is already in hand.
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(manager().getArmatureData("testEffect"), nullptr);
    // A second load of the file reads it again, as without a prefetch: now it is gone.
    testing_support::LogCapture logs;
    manager().addArmatureFileInfoAsync("effect.ExportJson", [&](float) { ++calls; });
    manager().waitForLoads();
    step();
    // The first load used up the prefetched result, so this one failed on the missing file, yet it
    // still called back: the count goes from 1 to 2.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(logs.has({"[armature]", "effect.ExportJson"}));
}

TEST_F(ArmatureDataManagerTest, ALoadAskedWhileItsPrefetchIsStillQueuedWaitsForItAndAFailedPrefetchStillCallsBack) {
    testing_support::LogCapture logs;
    int calls = 0;
    manager().prefetchArmatureFileInfo(effectFile());
    manager().prefetchArmatureFileInfo("nowhere.ExportJson");
    // Asked without waiting in between, so the prefetches may be queued, running or done at this
    // point; the outcome has to be the same in each case.
    manager().addArmatureFileInfoAsync(effectFile(), [&](float) { ++calls; });
    manager().addArmatureFileInfoAsync("nowhere.ExportJson", [&](float) { ++calls; });
    manager().waitForLoads();
    step();
    EXPECT_EQ(calls, 2);
    EXPECT_NE(manager().getArmatureData("testEffect"), nullptr);
    EXPECT_TRUE(logs.has({"[armature]", "nowhere.ExportJson", "not found"}));
}

TEST_F(ArmatureDataManagerTest, ResettingDropsWhatWasPrefetched) {
    manager().prefetchArmatureFileInfo(effectFile());
    manager().waitForLoads();
    // The wait above makes sure that a finished result is being held when the reset comes, not
    // just a queued request.
    ArmatureDataManager::resetInstance();
    testing_support::LogCapture logs;
    int calls = 0;
    // Read afresh after the reset, and it still works.
    manager().addArmatureFileInfoAsync(effectFile(), [&](float) { ++calls; });
    manager().waitForLoads();
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(manager().getArmatureData("testEffect"), nullptr);
}

} // namespace
