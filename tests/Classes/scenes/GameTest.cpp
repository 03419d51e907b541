/*
 * Plays short charts through a running game scene and checks the notes that come out: their kinds,
 * times, positions and grades, along with pausing and the end result. A test writes its chart
 * before it opens the game, because the game reads the chart while it sets up, and then calls
 * passIntro(), since events start in the intro's last frame. From there it advances by frames or
 * seconds and reads the notes from seen, the counts from hud() and the result from
 * Manager::getEndData(). Times are frame counts multiplied by kFrame, so expected moments carry a
 * tolerance of about one frame.
 */
#include "scenes/Game.h"

#include "GameSceneFixture.h"

#include "engine/events/Event.h"
#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::GameSceneFixture;
using testing_support::repeat;

// Both points must be in the same coordinate space, or the 140 pixel rule checked with this means
// nothing.
float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class GameTest : public GameSceneFixture {
protected:
    // Positive when `second` appeared later. The result is a whole number of frames, which is why
    // callers compare it with a tolerance of 1.5 frames.
    static float secondsBetween(const SeenNote& first, const SeenNote& second) {
        return static_cast<float>(second.frame - first.frame) * kFrame;
    }
};

TEST_F(GameTest, SetUpReadsTheChartAndArrangesItsEvents) {
    writeChart(repeat("1 2/3 4", 100), 120, 0.8f);
    Game* g = openGame();
    ASSERT_NE(g, nullptr);
    // 60 / 120 gives 0.5 s per chart event, and 2 / 0.8 gives 2.5 s for the scanner's way up and
    // back.
    EXPECT_FLOAT_EQ(g->getIntervalTime(), 0.5f);
    EXPECT_FLOAT_EQ(g->getScannerCycleTime(), 2.5f);
    // The interval is also held statically by SoundKeyNode, so it outlives a scene. Opening a game
    // has to set it again, because the help scene puts 0.4 there.
    EXPECT_FLOAT_EQ(SoundKeyNode::getIntervalTime(), 0.5f);
    EXPECT_EQ(g->getSoundOrganizations().size(), 200u) << "two notes per event";
    // Counting the 200 arranged entries at 0.5 s would give 102 instead of 52.
    EXPECT_FLOAT_EQ(hud()->getMusicTime(), 52.0f) << "100 chart events × 0.5 s + 2, counted before the arrangement";
    ASSERT_NE(g->getScanner(), nullptr);
    EXPECT_EQ(g->getScanner()->getOpacity(), 0);
    EXPECT_EQ(g->getScanner()->getLocalZOrder(), 1);
    EXPECT_EQ(g->getScannerDirection(), 0);
}

TEST_F(GameTest, AChartWithSpeedZeroSweepsOnceEveryTwoSeconds) {
    writeChart("1/", 120, 0.0f);
    // 2 / speed has no usable value at 0, so the cycle expected here is the one that speed 1
    // gives.
    EXPECT_FLOAT_EQ(openGame()->getScannerCycleTime(), 2.0f);
}

TEST_F(GameTest, AChartWithoutIntervalIsLoggedAndPlaysWithoutEvents) {
    // Writes the whole chart text itself so that the header can leave the interval out. The
    // interval then falls back to 1 s, and with no events left the game ends like an empty chart,
    // three seconds after the intro.
    charts.write(kChartFile, "[name<Test>,speed<1>]\n1/0|2/0");
    Game* g = openGame();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(logged("states no interval"));
    EXPECT_FLOAT_EQ(g->getIntervalTime(), 1.0f);
    EXPECT_TRUE(g->getSoundOrganizations().empty()) << "the chart reader drops the events of such a chart";
    ASSERT_TRUE(passIntro());
    stepSeconds(3.1f);
    EXPECT_EQ(Manager::getEndData().level, 1);
}

TEST_F(GameTest, NothingHappensOnTheFieldBeforeTheIntroEnds) {
    writeChart("1/|2/|");
    openGame();
    stepSeconds(1.9f);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(game()->getScanner()->getOpacity(), 0);
    ASSERT_TRUE(passIntro());
    EXPECT_EQ(seen.size(), 1u) << "the first event plays in the intro's last frame";
}

TEST_F(GameTest, TheScannerSweepsBetweenItsEdgesInOneCyclePerTwoOverSpeed) {
    writeChart(repeat("1/", 20), 120, 1.0f);
    Game* g = openGame();
    ASSERT_TRUE(passIntro());
    engine::Node* scanner = g->getScanner();
    // The sweep starts at the bottom edge, y 80, and turns at y 530, so one way is 450 px. At
    // speed 1 that takes 1 s, or 7.5 px per frame, which the tolerance of 8 px covers.
    EXPECT_FLOAT_EQ(scanner->getPositionX(), 640.0f);
    EXPECT_FLOAT_EQ(scanner->getPositionY(), 80.0f);
    stepSeconds(0.3f);
    EXPECT_EQ(scanner->getOpacity(), 255);
    EXPECT_EQ(g->getScannerDirection(), 1);
    stepSeconds(0.7f);
    EXPECT_NEAR(scanner->getPositionY(), 530.0f, 8.0f) << "one way takes 1 / speed s";
    stepSeconds(0.5f);
    EXPECT_EQ(g->getScannerDirection(), 2);
    // Half a second into the way down: 530 - 0.5 × 450 = 305.
    EXPECT_NEAR(scanner->getPositionY(), 305.0f, 8.0f);
}

TEST_F(GameTest, TheFirstNoteIsPlacedWhereTheScannerWillBeSeeingNoDirectionYet) {
    writeChart("1/|2/|");
    openGame();
    ASSERT_TRUE(passIntro());
    ASSERT_EQ(seen.size(), 1u);
    // From the bottom with direction 0: down first, turned at once, 475 px up and back.
    EXPECT_FLOAT_EQ(seen[0].note->getPositionY(), 505.0f);
    EXPECT_EQ(seen[0].note->passDirection, 2);
}

TEST_F(GameTest, TwoNotesOfOneEventAtInterval120ComeAQuarterSecondApart) {
    writeChart("1 2/|");
    openGame();
    ASSERT_TRUE(passIntro());
    stepSeconds(0.5f);
    ASSERT_EQ(kinds(), "T T");
    // The notes of one event share its 0.5 s evenly, so two of them are 0.5 / 2 = 0.25 s apart.
    EXPECT_NEAR(secondsBetween(seen[0], seen[1]), 0.25f, 1.5f * kFrame);
}

TEST_F(GameTest, EachNoteTurnsPerfectWhenTheScannerIsAboutToReachIt) {
    writeChart("1 2/|");
    openGame();
    ASSERT_TRUE(passIntro());
    // The first note appears in the intro's last frame, so the current frame is its creation time.
    // The second note's expected time counts from the same frame and adds its 0.25 s delay.
    const int created = harness->frame();
    // -1 stands for "not perfect yet" and keeps just the first perfect frame. A note that never
    // gets there leaves -1, and the difference below turns negative and fails.
    std::vector<int> perfectAt(2, -1);
    // 90 frames are 1.5 s, enough for the later note at 0.25 + 0.9 = 1.15 s.
    for (int frame = 0; frame < 90; ++frame) {
        step();
        // The second note is not in seen during the first quarter second, so the size has to be
        // checked on each frame.
        for (std::size_t i = 0; i < seen.size() && i < 2; ++i) {
            if (perfectAt[i] < 0 && seen[i].note->touchGrade == SoundKeyNode::Perfect) perfectAt[i] = harness->frame();
        }
    }
    EXPECT_NEAR(static_cast<float>(perfectAt[0] - created) * kFrame, 0.9f, 1.5f * kFrame);
    EXPECT_NEAR(static_cast<float>(perfectAt[1] - created) * kFrame, 0.25f + 0.9f, 1.5f * kFrame);
}

TEST_F(GameTest, ASingleNoteBeforeARestSlidesAndTheRestKeepsItsOwnTime) {
    // A 0 in the chart is a rest. The note before it is held over the rest and becomes a slide,
    // yet the rest still takes its own 0.5 s and its own entry in seen.
    writeChart("1/|0/|3/|4/");
    openGame();
    ASSERT_TRUE(passIntro());
    stepSeconds(2.0f);
    ASSERT_EQ(kinds(), "S R T T") << "the last event has no next and stays a tap";
    EXPECT_NEAR(secondsBetween(seen[0], seen[1]), 0.5f, 1.5f * kFrame);
    EXPECT_NEAR(secondsBetween(seen[1], seen[2]), 0.5f, 1.5f * kFrame);
    EXPECT_EQ(seen[1].note->getPositionX(), 0.0f) << "a rest is never given an x";
}

TEST_F(GameTest, KindsFollowTheChart) {
    struct Case {
        const char* chart;
        const char* kinds;
    };
    const std::vector<Case> cases = {
        {"1 2/|0/|5/", "T T R T"}, // two notes per event before a rest: no slide
        {"1/|0 0/|5/", "T R R T"}, // a shorter rest: no slide
        {"1&3/|0/|5/", "T T R T"}, // a chord's notes sound together, no slide
        {"1/|2/|3/", "T T T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        // Each chart needs a fresh game and an empty seen. Tearing down first and setting up again
        // keeps the calls paired, as the framework has already run SetUp() once and runs
        // TearDown() once more at the end.
        TearDown();
        SetUp();
        writeChart(c.chart);
        openGame();
        ASSERT_TRUE(passIntro());
        stepSeconds(2.0f);
        EXPECT_EQ(kinds(), c.kinds);
    }
}

TEST_F(GameTest, ASameTimeGroupAppearsTogetherInOneRow) {
    writeChart("1 &3 &5/|2/");
    openGame();
    ASSERT_TRUE(passIntro());
    // Three numbers in the chart give two notes: "&" ties a number to the one before it in time,
    // and 3 and 5 are carried by a single note.
    ASSERT_EQ(kinds(), "T T") << "{1} sounds with {3, 5}";
    EXPECT_EQ(seen[0].frame, seen[1].frame);
    EXPECT_FLOAT_EQ(seen[0].note->getPositionY(), seen[1].note->getPositionY());
    EXPECT_GE(std::abs(seen[0].note->getPositionX() - seen[1].note->getPositionX()), 170.0f);
    EXPECT_EQ(seen[0].note->getSoundDelayTime(), 0.0f);
}

TEST_F(GameTest, LinkNotesStartOnlyAfterFiveEventsAndChainAtMostFive) {
    // 20 chart events of 60 / 60 = 1 s with four notes each make 80 note events in 20 s. The run
    // of 25 s leaves time for the last ones.
    writeChart(repeat("1 2 3 4/", 20), 60, 0.5f);
    openGame();
    ASSERT_TRUE(passIntro());
    stepSeconds(25.0f);
    int events = 0;
    // Far enough below zero that the gap rule cannot fail for the first link; that one is bound by
    // the check for five earlier events alone.
    int linkEnd = -100;
    int links = 0;
    for (const SeenNote& s : seen) {
        if (s.kind == SoundKeyNode::LinkButton) {
            ++links;
            EXPECT_GE(events, 5) << "no link among the first five events";
            EXPECT_GE(events, linkEnd + 5) << "five events pass between two links";
            EXPECT_GE(s.buttons, 3);
            EXPECT_LE(s.buttons, 5);
            // A link note stands for as many note events as it has buttons. One that starts after
            // 5 events with 3 buttons moves the count to 8, so the next link may start at 13 at
            // the earliest.
            events += s.buttons;
            linkEnd = events;
        } else {
            ++events;
        }
    }
    EXPECT_EQ(events, 80) << "every note event is played once";
    // Without this, a run that produced no link at all would pass the checks in the loop
    // unnoticed.
    EXPECT_GT(links, 0);
}

TEST_F(GameTest, PlacedNotesKeep140PixelsFromEveryLiveNoteUnlessAutoPlayed) {
    writeChart(repeat("1 2 3/4|5 &6 1/|2/|0/|3 4/", 30), 180, 1.2f);
    openGame();
    ASSERT_TRUE(passIntro());
    for (int frame = 0; frame < 60 * 30; ++frame) {
        // Positions are judged only in the frame in which a note appears, against the notes live
        // at that moment. The entries from `before` onwards are the ones this step added.
        const std::size_t before = seen.size();
        step();
        for (std::size_t i = before; i < seen.size(); ++i) {
            SoundKeyNode* placed = seen[i].note.get();
            // Rests have no place on the field, and auto-played notes may be put closer. An
            // auto-played note still counts as a neighbour below, where only rests are left out.
            if (placed->isEmpty() || placed->isAutoPlay) continue;
            for (SoundKeyNode* other : game()->getKeyNodes()) {
                if (other == placed || other->isEmpty()) continue;
                EXPECT_GE(distance(other->getPosition(), placed->getPosition()), 140.0f);
                // getPosition() covers a link's first button and getLinkChildPos() the ones after
                // it, so both are needed to keep clear of the whole chain.
                for (engine::Vec2 button : other->getLinkChildPos()) {
                    EXPECT_GE(distance(button, placed->getPosition()), 140.0f);
                }
            }
            EXPECT_GE(placed->getPositionX(), 80.0f);
            EXPECT_LE(placed->getPositionX(), 1200.0f);
        }
        // Stops at the first bad frame, as the same fault could otherwise be reported on many of
        // the 1800 frames.
        if (HasFailure()) return;
    }
}

TEST_F(GameTest, ATapAtThePerfectMomentIsReportedToTheHud) {
    writeChart("1/|2/|3/");
    openGame();
    ASSERT_TRUE(passIntro());
    ASSERT_EQ(seen.size(), 1u);
    // Just past the 0.9 s at which a note turns perfect.
    stepSeconds(0.95f);
    const engine::Vec2 at = seen[0].note->getPosition();
    // Both phases are queued for the same frame, so a single step handles the complete tap.
    harness->queue(touch(engine::TouchPhase::Began, at));
    harness->queue(touch(engine::TouchPhase::Ended, at));
    step();
    EXPECT_EQ(hud()->getPerfectNum(), 1);
    EXPECT_EQ(hud()->getComboNum(), 1);
    EXPECT_FALSE(game()->getKeyNodes().contains(seen[0].note.get())) << "a finished note leaves the live list";
    EXPECT_TRUE(seen[0].note->getParent()) << "but stays in the scene for its sounds";
}

TEST_F(GameTest, OneTouchEventReachesEveryLiveNote) {
    writeChart("1 &3/|5/");
    openGame();
    ASSERT_TRUE(passIntro());
    ASSERT_EQ(seen.size(), 2u);
    stepSeconds(0.95f);
    engine::TouchList touches(2);
    touches[0].id = 1;
    touches[0].location = seen[0].note->getPosition();
    touches[1].id = 2;
    touches[1].location = seen[1].note->getPosition();
    engine::EventTouch event(engine::TouchPhase::Began, touches);
    // Calls the handler directly with two touches in one event. The first note leaves the live
    // list during this call, and the second must still be reached.
    game()->touchesBegan(touches, event);
    EXPECT_EQ(hud()->getPerfectNum(), 2);
    EXPECT_FALSE(game()->getKeyNodes().contains(seen[0].note.get()));
    EXPECT_FALSE(game()->getKeyNodes().contains(seen[1].note.get()));
}

TEST_F(GameTest, ACancelledTouchEndsASlideLikeALiftedFinger) {
    writeChart("1/|0/|3/");
    openGame();
    ASSERT_TRUE(passIntro());
    SoundKeyNode* slide = seen.at(0).note.get();
    ASSERT_EQ(slide->soundKeyType, SoundKeyNode::SlideButton);
    // Still before the perfect moment at 0.9 s. A finger lifted this early gives touchId back as
    // -1 and leaves the slide active.
    stepSeconds(0.7f);
    harness->queue(touch(engine::TouchPhase::Began, slide->getPosition(), 4));
    step();
    EXPECT_EQ(slide->touchId, 4);
    harness->queue(touch(engine::TouchPhase::Cancelled, slide->getPosition(), 4));
    step();
    EXPECT_EQ(slide->touchId, -1);
    EXPECT_TRUE(slide->isActive);
}

TEST_F(GameTest, TheBackKeyTogglesThePauseMenuOnlyAfterTheIntro) {
    writeChart(repeat("1/", 20));
    Game* g = openGame();
    step();
    pressBack();
    EXPECT_FALSE(g->getIsPause()) << "ignored during the intro";
    ASSERT_TRUE(passIntro());
    pressBack();
    EXPECT_TRUE(g->getIsPause());
    pressBack();
    EXPECT_TRUE(g->getIsPause()) << "play resumes when the menu has closed";
    // The menu takes time to close, and the pause lasts until it has. A third press is not needed.
    stepSeconds(0.85f);
    EXPECT_FALSE(g->getIsPause());
}

TEST_F(GameTest, PausingHoldsTheScannerTheTimelineAndTheNotes) {
    writeChart(repeat("1/", 20));
    Game* g = openGame();
    ASSERT_TRUE(passIntro());
    // The next event is due at 0.5 s, so the pause begins 0.1 s before it. The 3 s of pause would
    // otherwise hold several events, and the 0.6 s after resuming reach the next one.
    stepSeconds(0.4f);
    g->pauseGame(true);
    const float y = g->getScanner()->getPositionY();
    const std::size_t made = seen.size();
    const float stage = seen.back().note->stageTime;
    stepSeconds(3.0f);
    // Compared exactly, since a held scanner must not move by even a fraction of a frame.
    EXPECT_EQ(g->getScanner()->getPositionY(), y);
    EXPECT_EQ(seen.size(), made);
    EXPECT_EQ(seen.back().note->stageTime, stage);
    EXPECT_EQ(hud()->getMissNum(), 0) << "no note runs out while paused";
    g->pauseGame(false);
    stepSeconds(0.6f);
    EXPECT_NE(g->getScanner()->getPositionY(), y);
    EXPECT_GT(seen.size(), made);
}

TEST_F(GameTest, TouchesWhilePausedReachNoNoteNotEvenAfterResuming) {
    writeChart("1/|0/|3/|4/|5/");
    Game* g = openGame();
    ASSERT_TRUE(passIntro());
    SoundKeyNode* slide = seen.at(0).note.get();
    stepSeconds(0.7f);
    g->pauseGame(true);
    harness->queue(touch(engine::TouchPhase::Began, slide->getPosition(), 3));
    step();
    EXPECT_EQ(slide->touchId, -1);
    g->pauseGame(false);
    const engine::Vec2 away = slide->getPosition() + engine::Vec2(100.0f, 100.0f);
    // The same finger id moves after the pause has ended. The slide must not pick it up here,
    // because it never received the Began phase.
    harness->queue(touch(engine::TouchPhase::Moved, away, 3));
    step();
    EXPECT_TRUE(slide->isActive) << "the finger that went down in the pause is not the note's";
    EXPECT_EQ(hud()->getPerfectNum() + hud()->getGoodNum(), 0);
}

TEST_F(GameTest, AChartWithNoEventsEndsThreeSecondsAfterTheIntro) {
    writeChart("");
    openGame();
    ASSERT_TRUE(passIntro());
    // 2.9 s and then 3.1 s enclose the end at 3 s. Level stays 0 until the result has been stored.
    stepSeconds(2.9f);
    EXPECT_EQ(Manager::getEndData().level, 0) << "not yet";
    stepSeconds(0.2f);
    const EndData end = Manager::getEndData();
    EXPECT_EQ(end.level, 1);
    EXPECT_EQ(end.fullScore, 0);
    EXPECT_EQ(end.score, 0);
    EXPECT_EQ(end.missNum, 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(GameTest, TheEndWaitsThreeSecondsAfterTheLastEvent) {
    writeChart("1/|2/");
    openGame();
    ASSERT_TRUE(passIntro());
    // The second event plays at 0.5 s, so the end is due at 3.5 s, between the checks at 3.4 s and
    // 3.6 s.
    stepSeconds(3.4f);
    EXPECT_EQ(Manager::getEndData().level, 0);
    stepSeconds(0.2f);
    const EndData end = Manager::getEndData();
    EXPECT_EQ(end.level, 1);
    EXPECT_EQ(end.missNum, 2) << "both notes ran out untouched";
    // Two notes of 300 points each; the full score counts them although both were missed.
    EXPECT_EQ(end.fullScore, 600);
}

TEST_F(GameTest, TheFirstGameEverLeavesForTheTutorialOnItsFirstFrame) {
    engine::KeyValueStore::getInstance().setBoolForKey("__is__first__start__game__key__", true);
    writeChart("1/");
    Game* g = openGame();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isScheduled("scheduleOnce"));
    step();
    // Only the pointers are compared: once the scene has changed, g must not be used. The log
    // message is accepted as well, for a build in which scene 3 cannot be opened.
    const bool left = game() != g;
    EXPECT_TRUE(left || logged("scene 3 is not available")) << "routed to Help";
}

TEST_F(GameTest, LaterGamesStayOnTheGameScene) {
    writeChart("1/");
    Game* g = openGame();
    // The tutorial would be entered on the first frame, so two frames are enough to show that it
    // is not.
    step(2);
    EXPECT_EQ(game(), g);
}

TEST_F(GameTest, AFieldLayoutWithoutItsNodesIsLoggedAndStillPlays) {
    charts.write("GameScene.csb", R"({"root": {"kind": "Node", "name": "bare"}})");
    writeChart("1/|2/");
    // The tests' folder comes before the real layouts.
    Game* g = openGame();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(logged("\"gameNode\" is missing"));
    ASSERT_TRUE(passIntro());
    stepSeconds(1.0f);
    EXPECT_EQ(kinds(), "T T");
}

} // namespace
