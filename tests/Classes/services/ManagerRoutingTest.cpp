/*
 * Drives scene routing through Manager on a running engine and checks the process-wide values that
 * travel with it: the chosen level, the record of the last game and the clock source. A route asks
 * the installed scene factory for a scene, and the director shows it once the engine is stepped.
 * These values outlive a single test, so the fixtures reset them on both sides, and the factory
 * fixture also puts the real factory back.
 */
#include "services/Manager.h"

#include "scenes/SceneFactory.h"
#include "support/EngineTest.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace {

class ManagerRoutingTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Manager::resetProcessState();
    }
    void TearDown() override {
        // The sink goes first: a test's sink may capture its locals, which no longer exist when
        // TearDown runs.
        engine::setLogSink(nullptr);
        Manager::resetProcessState();
        EngineTest::TearDown();
    }
};

TEST_F(ManagerRoutingTest, TheGameLevelIsZeroUntilASongIsChosenAndThenSticks) {
    EXPECT_EQ(Manager::getGameLevel(), 0);
    Manager::goGameScene(7);
    EXPECT_EQ(Manager::getGameLevel(), 7);
    Manager::goScene(TsvSceneManage::Game); // a retry plays the same song
    EXPECT_EQ(Manager::getGameLevel(), 7);
}

TEST_F(ManagerRoutingTest, ARouteToASceneThatIsNotAvailableLogsAndStaysWhereItIs) {
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view, std::string_view text) { lines.emplace_back(text); });
    engine::Scene* here = runNewScene();
    Manager::goScene(static_cast<TsvSceneManage>(9));
    EXPECT_EQ(director().getRunningScene(), here);
    // Guards lines.back(), which is undefined on an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("not available"), std::string::npos);
}

// Hands out one prepared scene and notes the routes asked for.
class ManagerRoutingFactoryTest : public ManagerRoutingTest {
protected:
    void SetUp() override {
        ManagerRoutingTest::SetUp();
        Manager::setSceneFactory([this](TsvSceneManage route) {
            routes.push_back(route);
            return prepared;
        });
    }
    void TearDown() override {
        // resetProcessState leaves the factory in place, so the lambda holding this fixture must
        // be replaced here, or later tests would call into a destroyed object.
        Manager::setSceneFactory(createSceneFor);
        ManagerRoutingTest::TearDown();
    }

    // While this is null the factory still notes the route, but there is no scene to switch to and
    // the running one stays.
    engine::Scene* prepared = nullptr;
    std::vector<TsvSceneManage> routes;
};

TEST_F(ManagerRoutingFactoryTest, ARouteRunsTheSceneTheInstalledFactoryBuilds) {
    runNewScene();
    prepared = engine::Scene::create();

    Manager::goGameScene(5);
    step();

    EXPECT_EQ(routes, std::vector<TsvSceneManage>{TsvSceneManage::Game});
    EXPECT_EQ(director().getRunningScene(), prepared);
}

TEST_F(ManagerRoutingFactoryTest, ResettingTheProcessStateKeepsTheFactoryButNoFactoryMeansNoRoute) {
    engine::Scene* here = runNewScene();
    Manager::resetProcessState();
    Manager::goScene(TsvSceneManage::Home);
    // One route noted after the reset proves that the factory survived it. Once the factory is
    // emptied below, the count stays at 1 and the scene does not change.
    EXPECT_EQ(routes.size(), 1u);

    Manager::setSceneFactory({});
    Manager::goScene(TsvSceneManage::Home);
    step();

    EXPECT_EQ(routes.size(), 1u);
    EXPECT_EQ(director().getRunningScene(), here);
}

TEST_F(ManagerRoutingTest, TheEndRecordIsOverwrittenWholeAndReadWithoutCopying) {
    EXPECT_EQ(Manager::getEndData(), EndData{});
    Manager::setEndData(3, 3000, 2500, 40, 8, 1, 1, 0);
    const EndData& record = Manager::getEndData();
    EXPECT_EQ(record, (EndData{3, 3000, 2500, 40, 8, 1, 1, 0}));
    // Every field gets a new value, so a field left over from the first record would be noticed.
    // The reference taken earlier must show the new values.
    Manager::setEndData(4, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(record.level, 4); // the same record, seen through the reference
    EXPECT_EQ(record.missNum, 7);
}

TEST_F(ManagerRoutingTest, TheCurrentTimeHasMillisecondResolution) {
    double t = Manager::getCurrentTime();
    double millis = t * 1000.0;
    // Seconds since 1970 times 1000 is near 1.7e12, where neighbouring doubles lie about 0.00024
    // apart. The tolerance of 0.001 covers that rounding, yet still rejects a clock with finer
    // steps.
    EXPECT_NEAR(millis, std::round(millis), 1e-3);
    EXPECT_GE(Manager::getCurrentTime(), t);
}

TEST_F(ManagerRoutingTest, TheCurrentTimeReadsASetSourceUntilTheProcessStateIsReset) {
    double frameClock = 12.5;
    // Captured by reference, so advancing frameClock shows at the next call; the source is asked
    // each time and not sampled once.
    Manager::setCurrentTimeSource([&frameClock] { return frameClock; });
    EXPECT_EQ(Manager::getCurrentTime(), 12.5);
    frameClock += 1.0 / 60.0;
    EXPECT_EQ(Manager::getCurrentTime(), 12.5 + 1.0 / 60.0);

    Manager::resetProcessState();
    // The wall clock again: seconds since 1970, far past any frame clock.
    EXPECT_GT(Manager::getCurrentTime(), 1.0e9);
    Manager::setCurrentTimeSource([] { return 3.0; });
    // An empty source brings back the wall clock. The fixed 3.0 is installed first so that there
    // is something to undo.
    Manager::setCurrentTimeSource({});
    EXPECT_GT(Manager::getCurrentTime(), 1.0e9);
}

} // namespace
