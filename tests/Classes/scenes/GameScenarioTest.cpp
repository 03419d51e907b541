/*
 * Plays level 1 from application start to the results scene, with a chart written by the test.
 * launchWithChart has to come first: it creates the harness, waits for the loading scene to reach
 * Home and then opens the game. From there a test either lets the time run or has playPerfectly
 * queue touches frame by frame, and finally reads what the game left in Manager::getEndData.
 */
#include "scenes/Game.h"

#include "common/Untility.h"
#include "scenes/FunctionLayer.h"
#include "services/Manager.h"
#include "support/TempFolder.h"

#include "headless/GameHarness.h"

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The whole game from its native entry, with level 1's chart replaced: the
// resource root is a folder holding that chart beside a link to the real
// resources, and the root is searched first.
class GameScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(std::filesystem::path(TESSAVO_RESOURCES) / "res",
                                                  root.path() / "res");
    }

    void launchWithChart(const std::string& rhythm) {
        // The rhythm is written as given. Unlike the scene fixture's writeChart, nothing fills in
        // a missing accompaniment, so each event has to bring its own, as in "1/0".
        root.write("souvenirs_d'enfance.txt", "[name<Scenario>,interval<120>,speed<1>]\n" + rhythm);
        sim::CommonOptions options;
        options.resources = root.path().string();
        // A fixed seed makes random choices repeat from run to run.
        options.seed = 11;
        harness = std::make_unique<sim::GameHarness>(options);
        harness->launch();
        ASSERT_TRUE(harness->stepUntilScene("Home", 60 * 20)) << "the loading scene finished";
        Manager::setIsNotFirstStartGame();
        Manager::goGameScene(1);
        ASSERT_EQ(harness->runningSceneName(), "Game");
    }

    // Null as soon as the running scene does not start with a Game, which is what ends the loop in
    // playPerfectly when the results appear.
    Game* game() const {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Game*>(scene->getChildren().front()) : nullptr;
    }

    // frameOffset places an event in a later frame, so a whole gesture can be queued at once.
    sim::InputEvent touch(engine::TouchPhase phase, engine::Vec2 at, int id, int frameOffset = 0) const {
        sim::InputEvent event;
        event.frame = harness->frame() + frameOffset;
        event.phase = phase;
        event.id = id;
        event.x = at.x;
        event.y = at.y;
        return event;
    }

    // Plays every note the moment it turns perfect: taps, and swipes along a
    // slide note's arrow. Returns the number of notes played.
    int playPerfectly(int maxFrames) {
        // Held, so that no new note can take the address of a played one.
        std::vector<engine::RefPtr<SoundKeyNode>> played;
        int nextId = 1;
        for (int frame = 0; frame < maxFrames && game(); ++frame) {
            for (SoundKeyNode* note : game()->getKeyNodes()) {
                // Rests and auto-played notes need no touch; other notes are left for a later
                // frame until their grade turns perfect.
                if (note->isEmpty() || note->isAutoPlay || note->touchGrade != SoundKeyNode::Perfect) continue;
                // A note can stay in the list, still perfect, for several frames, and must not be
                // touched or counted twice.
                if (std::find(played.begin(), played.end(), note) != played.end()) continue;
                played.emplace_back(note);
                const engine::Vec2 at = note->getPosition();
                // Releases come one or two frames after the touch, so notes close together
                // overlap; an id for each keeps their touches apart.
                const int id = nextId++;
                harness->queue(touch(engine::TouchPhase::Began, at, id));
                if (note->soundKeyType == SoundKeyNode::SlideButton) {
                    const engine::Vec2 to = at + GetVec2ForAngleAndDistance(note->getSlideAngle(), 70.0f);
                    harness->queue(touch(engine::TouchPhase::Moved, to, id, 1));
                    harness->queue(touch(engine::TouchPhase::Ended, to, id, 2));
                } else {
                    harness->queue(touch(engine::TouchPhase::Ended, at, id, 1));
                }
            }
            harness->step();
        }
        return static_cast<int>(played.size());
    }

    // Declared before the harness and so destroyed after it: the folder outlives the game that
    // reads from it.
    testsupport::TempFolder root;
    std::unique_ptr<sim::GameHarness> harness;
};

TEST_F(GameScenarioTest, AChartWithNoEventsEndsThreeSecondsAfterTheIntroOnTheResultsScene) {
    launchWithChart("");
    const int start = harness->frame();
    ASSERT_TRUE(harness->stepUntilScene("End", 60 * 10));
    EXPECT_NEAR((harness->frame() - start) / 60.0, 5.0, 2.0 / 60.0) << "2 s of intro and 3 s of waiting";
    // The level is stored even when there was nothing to score.
    EXPECT_EQ(Manager::getEndData(), (EndData{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GameScenarioTest, ASongPlayedPerfectlyScoresItsFullScoreAndSoundsEveryNote) {
    // Nine notes to play, 1 + 2 + 1 + 2 + 2 + 1 over the events that are not rests, and two
    // accompaniments other than 0.
    launchWithChart("1/0|0/0|2 3/5-|4/0|0/0|5 &1,/3-|6 7/0|1,/0");
    // Starting the game may already have made sounds, so only the difference is checked.
    const std::size_t soundsBefore = harness->traced("sound").size();
    const int played = playPerfectly(60 * 15);
    ASSERT_EQ(harness->runningSceneName(), "End");
    const EndData end = Manager::getEndData();
    EXPECT_EQ(played, 9);
    EXPECT_EQ(end.perfectNum, played);
    EXPECT_EQ(end.missNum + end.badNum + end.goodNum, 0);
    EXPECT_EQ(end.highestCombo, played);
    EXPECT_EQ(end.fullScore, 300 * played);
    // Allows each note to lose 10 of its 300 points, as a touch can land a frame off: at least
    // 2610 of 2700.
    EXPECT_GE(end.score, 290 * played) << "each hit within a frame of its perfect moment";
    EXPECT_LE(end.score, end.fullScore);
    EXPECT_GE(harness->traced("sound").size() - soundsBefore, 9u + 2u) << "the melody and its accompaniment";
}

} // namespace
