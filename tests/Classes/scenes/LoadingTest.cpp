/*
 * Exercises the loading scene at two levels. LoadingTest puts a layer that loads nothing into a
 * plain scene, feeds it completions through deliver(), steps frames, and checks the bar, the
 * preloads, the log and the change to Home. StartUpTest launches the whole game with real loads
 * and reads the same events back from the harness's traces. Time moves only when a test steps the
 * harness, so the expectations are exact frame numbers: the second preload round comes 20 frames
 * after the first full update, and Home 40 frames after it.
 */
#include "scenes/Loading.h"

#include "support/SceneFixture.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LoadingBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using testing_support::SceneFixture;

// The loading scene with its loads left to the test, which delivers the
// completions itself in whatever order and on whatever frames it likes.
class HandFedLoading : public Loading {
public:
    // The order test loops for as long as the running scene's name is "HandFedLoading", so a
    // rename of this class has to change that string as well.
    static HandFedLoading* create() { return engine::createInitialized<HandFedLoading>(); }
    void loadFile() override {}
};

// Each kind has its own callback in deliver(). Nine Png and one Armature make up the ten loads the
// scene waits for.
enum class Load { Png, Armature };

// Completions delivered just before the update of frame `frame` (counted from 0).
struct Arrival {
    int frame;
    Load load;
};

// The arrivals must be sorted by frame, because the test walks them once with a cursor that never
// goes back. An entry behind an already passed frame would not be delivered, and the case would
// run into the 200-frame limit.
struct OrderCase {
    const char* name;
    std::vector<Arrival> arrivals;
    int tenthFrame; // the update that first sees all ten
};

// With first 1 and gap 1 the textures come on frames 1 to 9 and the armature on 1 + 9 * 1 = 10,
// hence the tenthFrame of 10 in its case.
std::vector<Arrival> nineTexturesThenArmature(int first, int gap) {
    std::vector<Arrival> out;
    for (int i = 0; i < 9; ++i) out.push_back({first + i * gap, Load::Png});
    out.push_back({first + 9 * gap, Load::Armature});
    return out;
}

// The textures follow on frames 3 to 11, so the tenth load is in on frame 11, after two frames on
// which nothing arrives.
std::vector<Arrival> armatureFirst() {
    std::vector<Arrival> out{{0, Load::Armature}};
    for (int i = 0; i < 9; ++i) out.push_back({3 + i, Load::Png});
    return out;
}

// Inserting at index 4 places the armature fifth, after four textures. All entries share one
// frame, so the list stays sorted.
std::vector<Arrival> allInOneFrame(int frame) {
    std::vector<Arrival> out;
    for (int i = 0; i < 9; ++i) out.push_back({frame, Load::Png});
    out.insert(out.begin() + 4, {frame, Load::Armature});
    return out;
}

// Nine textures and one armature, with several sharing a frame and long gaps between the bursts;
// the last one, on 55, sets the case's tenthFrame.
std::vector<Arrival> armatureInTheMiddleInBursts() {
    return {{2, Load::Png},  {2, Load::Png},  {2, Load::Png},  {7, Load::Armature}, {7, Load::Png},
            {30, Load::Png}, {30, Load::Png}, {30, Load::Png}, {31, Load::Png},     {55, Load::Png}};
}

const std::vector<OrderCase>& orderCases() {
    static const std::vector<OrderCase> cases = {
        {"one per frame, the armature last", nineTexturesThenArmature(1, 1), 10},
        {"the armature first", armatureFirst(), 11},
        {"all ten in one frame", allInOneFrame(5), 5},
        {"in bursts, the armature in the middle", armatureInTheMiddleInBursts(), 55},
        {"everything before the first frame", allInOneFrame(0), 0},
    };
    return cases;
}

class LoadingTest : public SceneFixture {
protected:
    // Anything that replaces the harness without calling this also goes without the two search
    // paths, as the test of a layout without the bar does.
    void SetUp() override {
        SceneFixture::SetUp();
        auto& files = engine::FileUtils::getInstance();
        files.addSearchPath("res/plist");
        files.addSearchPath("res/texture");
    }
    // Builds the same shape as the real start-up, where the loading layer is the first child of
    // the running scene.
    void startHandFed() {
        engine::Scene* scene = engine::Scene::create();
        loading = HandFedLoading::create();
        scene->addChild(loading.get());
        run(scene);
    }
    // Runs the completion at once, on the caller's side of the next step(), so that step's update
    // is the first to see it. The null texture means these tests cover the counting of loads and
    // not the loaded picture.
    void deliver(Load load) {
        if (load == Load::Png) {
            loading->loadingPngCallBack(nullptr);
        } else {
            loading->loadingArmatureFile(1.0f);
        }
    }
    // Searches the running scene afresh on each call and gives null if the node is absent or of
    // another type, so it has to be asked while the loading scene still runs.
    engine::ui::LoadingBar* bar() const {
        return dynamic_cast<engine::ui::LoadingBar*>(runningScene()->findDescendantByName("loadingBar"));
    }
    // Preload requests traced on each frame so far, by frame.
    std::vector<int> preloadFrames() const {
        std::vector<int> frames;
        for (const auto& entry : harness->traced("preload")) frames.push_back(entry["frame"].get<int>());
        return frames;
    }

    // Held so the layer can still be asked after its scene has gone.
    engine::RefPtr<HandFedLoading> loading;
};

TEST_F(LoadingTest, ReachesHomeOnThe41stUpdateAfterTheTenthLoadWhateverTheOrder) {
    for (const OrderCase& c : orderCases()) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh harness with its own traces and caches. The first pass throws
        // away the one gtest's own SetUp made, and gtest's final TearDown takes care of the last.
        TearDown();
        SetUp();
        startHandFed();
        const int startFrame = harness->frame();
        std::size_t next = 0;
        for (int frame = 0; harness->runningSceneName() == "HandFedLoading"; ++frame) {
            // The slowest case leaves on update 55 + 40 = 95, so 200 is reached only if the scene
            // is stuck.
            ASSERT_LT(frame, 200) << "never left";
            for (; next < c.arrivals.size() && c.arrivals[next].frame == frame; ++next) {
                deliver(c.arrivals[next].load);
            }
            step();
        }
        // The frame counter already stands one past the update that left, hence the - 1. With all
        // loads in before update 0, 41 steps are taken and 41 - 1 = 40, which is the 41st update
        // counted from 0.
        const int leftOn = harness->frame() - 1 - startFrame;
        EXPECT_EQ(leftOn, c.tenthFrame + 40);
        EXPECT_EQ(loading->getLoadedCount(), Loading::kTotalLoads);
        EXPECT_EQ(harness->runningSceneName(), "Home");
    }
}

TEST_F(LoadingTest, TheBarRisesByATenthWithEachLoadAndIsFullAtTheEnd) {
    startHandFed();
    ASSERT_NE(bar(), nullptr);
    EXPECT_FLOAT_EQ(bar()->getPercent(), 0.0f);
    const Load order[] = {Load::Png, Load::Armature, Load::Png, Load::Png, Load::Png,
                          Load::Png, Load::Png,      Load::Png, Load::Png, Load::Png};
    float expected = 0.0f;
    for (Load load : order) {
        // The step comes before the delivery, so each check sees the loads of the earlier rounds
        // only: the first reads 0, and the one after four deliveries reads 40.
        step();
        EXPECT_FLOAT_EQ(bar()->getPercent(), expected);
        deliver(load);
        expected += 10.0f;
    }
    step();
    EXPECT_FLOAT_EQ(bar()->getPercent(), 100.0f);
    // Together with the step above this makes 21 updates since the last load, well short of the
    // change to Home, so bar() still has a scene to search.
    step(20);
    EXPECT_FLOAT_EQ(bar()->getPercent(), 100.0f);
}

TEST_F(LoadingTest, TheFirstFullUpdateRegistersTheFramesAndPreloadsThePianoNotesThenAgain20FramesLater) {
    startHandFed();
    for (int i = 0; i < 9; ++i) deliver(Load::Png);
    // Nine of ten loads are in, so these updates must neither register frames nor preload
    // anything.
    step(3);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().size() > 0) << "nothing registered while loading";
    EXPECT_TRUE(harness->traced("preload").empty());
    deliver(Load::Armature);
    // Read before the step, this is the number the coming update will carry in the traces.
    const int fullFrame = harness->frame();
    step();
    EXPECT_GT(engine::SpriteFrameCache::getInstance().size(), 0u);
    // Far enough for the second round at fullFrame + 20 and short of the scene change at fullFrame
    // + 40. Each round is 7 degrees times 10 marks, 70 files, so two give 140.
    step(30);
    std::vector<int> frames = preloadFrames();
    ASSERT_EQ(frames.size(), 140u);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), fullFrame), 70);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), fullFrame + 20), 70);
}

TEST_F(LoadingTest, ThePianoNotesArePreloadedByDegreeInTheOrderOfTheirMarks) {
    startHandFed();
    for (int i = 0; i < 10; ++i) deliver(i == 3 ? Load::Armature : Load::Png);
    // A single update holds the first round alone, so the list below has 70 names and not 140.
    step();
    std::vector<std::string> expected;
    for (char degree = '1'; degree <= '7'; ++degree) {
        // Whole lists are compared, so the order of the marks counts: "1#.mp3" is the tenth file
        // and "2,.mp3" the twelfth.
        for (const char* suffix : {"", ",", ";", "-", "=", ",#", ";#", "-#", "=#", "#"}) {
            expected.push_back(std::string(1, degree) + suffix + ".mp3");
        }
    }
    std::vector<std::string> preloaded;
    for (const auto& entry : harness->traced("preload")) preloaded.push_back(entry["file"].get<std::string>());
    EXPECT_EQ(preloaded, expected);
}

TEST_F(LoadingTest, EachCompletionWritesItsLogLine) {
    startHandFed();
    deliver(Load::Png);
    deliver(Load::Armature);
    deliver(Load::Png);
    std::vector<std::string> texts;
    for (const auto& entry : harness->traced("log")) {
        const std::string text = entry["text"].get<std::string>();
        // Other log lines are dropped, and "armture" has to match the logged spelling letter for
        // letter.
        if (text == "png" || text == "armture") texts.push_back(text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"png", "armture", "png"}));
}

TEST_F(LoadingTest, ALayoutWithoutTheBarStillLoadsAndLeaves) {
    TearDown();
    // Made directly instead of through SetUp(), so the fixture's search paths are not added for
    // this harness.
    harness = std::make_unique<sim::GameHarness>(testing_support::resourceOptions());
    startHandFed();
    for (int i = 0; i < 10; ++i) deliver(i == 0 ? Load::Armature : Load::Png);
    // All ten loads are in before update 0, so updates 0 to 40 are needed, which is 41 steps.
    step(41);
    EXPECT_EQ(harness->runningSceneName(), "Home");
}

// The whole start-up as the player gets it: real asynchronous loads on the
// loader threads, real resources, the real delegate.
class StartUpTest : public ::testing::Test {
protected:
    // Leaves the game launched but with no frame stepped, which the count of nine pending sheets
    // below depends on.
    void SetUp() override {
        harness = std::make_unique<sim::GameHarness>(testing_support::resourceOptions());
        harness->launch();
        engine::FileUtils::getInstance().addSearchPath(testing_support::sceneFixtureFolder());
    }
    std::unique_ptr<sim::GameHarness> harness;
};

TEST_F(StartUpTest, TheGameOpensOnTheLoadingSceneAndReachesHome40FramesAfterTheLoadsAreIn) {
    ASSERT_EQ(harness->runningSceneName(), "Loading");
    ASSERT_TRUE(harness->stepUntilScene("Home", 600));
    int loads = 0;
    // Starts at -1 so that a run without a single load line cannot pass for one that finished on
    // frame 0.
    int lastLoadFrame = -1;
    for (const auto& entry : harness->traced("log")) {
        const std::string text = entry["text"].get<std::string>();
        if (text != "png" && text != "armture") continue;
        ++loads;
        lastLoadFrame = entry["frame"].get<int>();
    }
    EXPECT_EQ(loads, Loading::kTotalLoads);
    const auto preloads = harness->traced("preload");
    ASSERT_EQ(preloads.size(), 140u);
    const int firstRound = preloads.front()["frame"].get<int>();
    // Callbacks run ahead of the scene's update within a frame, so the tenth load and the first
    // preload round share a frame number.
    EXPECT_EQ(firstRound, lastLoadFrame) << "the update after the tenth callback";
    EXPECT_EQ(preloads.back()["frame"].get<int>(), firstRound + 20);
    const auto scenes = harness->traced("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["scene"], "Loading");
    EXPECT_EQ(scenes[1]["scene"], "Home");
    EXPECT_EQ(scenes[1]["frame"].get<int>(), firstRound + 40);
    // The headless run lets the loaders finish before each frame: all ten
    // arrive on the first one.
    EXPECT_EQ(lastLoadFrame, 0);
    EXPECT_EQ(scenes[1]["frame"].get<int>(), 40);
}

TEST_F(StartUpTest, SheetsDecodedBeforeTheWindowOpensAreEachDeliveredOnceAndCountOnce) {
    // launch() asked for the sheets before the window, then the scene asked again.
    auto& textures = engine::TextureCache::getInstance();
    EXPECT_EQ(textures.getPendingLoadCount(), 9u) << "one pending load per sheet, not two";
    harness->step();
    EXPECT_EQ(textures.getPendingLoadCount(), 0u);
    // Relies on the layer being the scene's first child; any other node there gives null and stops
    // at the next check.
    auto* loading = dynamic_cast<Loading*>(engine::Director::getInstance().getRunningScene()->getChildren().front());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadedCount(), Loading::kTotalLoads);
}

TEST_F(StartUpTest, TheSheetsFramesAreKnownWhenHomeIsBuilt) {
    ASSERT_TRUE(harness->stepUntilScene("Home", 600));
    const int homeFrame = harness->traced("scene").back()["frame"].get<int>();
    for (const auto& entry : harness->traced("log")) {
        // The frame that builds Home is kept, since its lines are the ones that would report a
        // frame not yet registered.
        if (entry["frame"].get<int>() < homeFrame) continue; // the loading scene's own pictures
        EXPECT_EQ(entry["text"].get<std::string>().find("missing sprite frame"), std::string::npos)
            << entry["text"].get<std::string>();
    }
}

TEST_F(StartUpTest, TheLoadingScenesOwnPicturesLeaveTheCachesOnceHomeRuns) {
    constexpr std::array<const char*, 5> kPictures = {"loading_bg.png", "loading_title.png", "loading_bar.png",
                                                      "loading_bar_bg.png", "loading_text.png"};
    auto& textures = engine::TextureCache::getInstance();
    harness->step();
    // Seeing the pictures in the cache first gives their absence after the change a meaning.
    for (const char* picture : kPictures) EXPECT_NE(textures.getTextureForKey(picture), nullptr) << picture;
    ASSERT_TRUE(harness->stepUntilScene("Home", 600));
    harness->step();
    for (const char* picture : kPictures) EXPECT_EQ(textures.getTextureForKey(picture), nullptr) << picture;
    // Shows that the cache was cleared selectively and not emptied as a whole.
    EXPECT_NE(textures.getTextureForKey("home_material.png"), nullptr);
    engine::SpriteFrame* again = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("loading_bg.png");
    ASSERT_NE(again, nullptr) << "a later ask loads it again";
    EXPECT_EQ(again->getTexture()->getPixelsWide(), 640);
}

} // namespace
