#include "scenes/Game.h"

#include "GameSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing_support::GameSceneFixture;
using testing_support::repeat;

// Every note's time in the chart, from the first note on: the sum of the
// sound delays of the notes before it, each read as the note was made (a link
// note's delay shrinks as its buttons are played).
std::vector<double> idealTimes(const std::vector<float>& delays) {
    std::vector<double> times;
    double t = 0.0;
    for (float delay : delays) {
        times.push_back(t);
        t += static_cast<double>(delay);
    }
    return times;
}

struct TempoCase {
    const char* name;
    std::string rhythm;
    int interval;
    double framesPerNote; // between the first two notes
};
void PrintTo(const TempoCase& c, std::ostream* os) { *os << c.name; }

class GameTempoFixture : public GameSceneFixture {
protected:
    // Steps until the game has ended, noting each new note's delay; the
    // frame it ended on, or -1.
    int stepUntilEnd(int maxFrames) {
        noteDelays();
        for (int i = 0; i < maxFrames; ++i) {
            step();
            noteDelays();
            if (Manager::getEndData().level != 0) return harness->frame();
        }
        return -1;
    }
    void noteDelays() {
        while (delays.size() < seen.size()) delays.push_back(seen[delays.size()].note->getSoundDelayTime());
    }
    std::vector<float> delays;
};

class GameTempoTest : public GameTempoFixture, public ::testing::WithParamInterface<TempoCase> {};

class GameTempoPauseTest : public GameTempoFixture {
protected:
    static constexpr int kPauseFrames = 180;
};

TEST_P(GameTempoTest, EveryNoteOfTwoHundredEventsComesOnTheFrameNearestItsTimeInTheChart) {
    writeChart(GetParam().rhythm, GetParam().interval);
    openGame();
    ASSERT_TRUE(passIntro());
    const int ended = stepUntilEnd(60 * 200);
    ASSERT_GE(ended, 0) << "the song ended";
    ASSERT_GE(seen.size(), 200u);
    const std::vector<double> ideal = idealTimes(delays);
    EXPECT_NEAR(ideal[1] * 60.0, GetParam().framesPerNote, 1e-3);
    const int first = seen.front().frame;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const double idealFrame = first + ideal[i] * 60.0;
        ASSERT_LE(std::fabs(seen[i].frame - idealFrame), 0.5 + 1e-3)
            << "note " << i << " made on frame " << seen[i].frame << ", due on " << idealFrame;
    }
    const double lastDue = first + ideal.back() * 60.0;
    EXPECT_NEAR(ended, lastDue + 3.0 * 60.0, 1.0) << "the results come 3 s after the last note";
}

INSTANTIATE_TEST_SUITE_P(Charts, GameTempoTest,
                         ::testing::Values(TempoCase{"whole_frames", repeat("1/", 200), 80, 45.0},
                                           TempoCase{"quarter_frames", repeat("1/", 200), 320, 11.25},
                                           // Eight notes to an event of 1.5 s, some of them chained into links.
                                           TempoCase{"eighths_in_links", repeat("1 2 3 4 5 6 7 1/3-", 40), 40, 11.25},
                                           TempoCase{"thirds", repeat("1 2 3/", 70), 60, 20.0}),
                         [](const auto& p) { return std::string(p.param.name); });

// A pause holds the chart's time: every note after it comes that much later.
TEST_F(GameTempoPauseTest, APauseDelaysTheNotesAfterItByItsLengthExactly) {
    writeChart(repeat("1/", 60), 320);
    Game* g = openGame();
    ASSERT_TRUE(passIntro());
    step(100);
    const int pausedAt = harness->frame();
    g->pauseGame(true);
    step(kPauseFrames);
    g->pauseGame(false);
    const int ended = stepUntilEnd(60 * 60);
    ASSERT_GE(ended, 0);
    ASSERT_EQ(seen.size(), 60u);
    const std::vector<double> ideal = idealTimes(delays);
    const int first = seen.front().frame;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const double due = first + ideal[i] * 60.0 + (seen[i].frame > pausedAt ? kPauseFrames : 0);
        ASSERT_LE(std::fabs(seen[i].frame - due), 0.5 + 1e-3) << "note " << i;
    }
    EXPECT_NEAR(ended, first + ideal.back() * 60.0 + 180.0 + kPauseFrames, 1.0);
}

struct FramePlan {
    const char* name;
    std::vector<float> frames; // repeated until the song has ended
};
void PrintTo(const FramePlan& p, std::ostream* os) { *os << p.name; }

class GameTempoUnevenFrames : public GameSceneFixture, public ::testing::WithParamInterface<FramePlan> {};

// Notes due inside a long frame come on that frame; none later drifts.
TEST_P(GameTempoUnevenFrames, NotesKeepToTheirTimesInTheChart) {
    writeChart(repeat("1/", 120), 320);
    openGame();
    ASSERT_TRUE(passIntro());
    ASSERT_EQ(seen.size(), 1u);
    struct Made {
        SoundKeyNode* note;
        double time;
        double frameLength;
    };
    std::vector<Made> made{{seen.front().note.get(), 0.0, kFrame}};
    std::vector<float> delays{seen.front().note->getSoundDelayTime()};
    std::vector<engine::RefPtr<SoundKeyNode>> held{seen.front().note};
    auto& director = engine::Director::getInstance();
    double now = 0.0;
    for (std::size_t i = 0; Manager::getEndData().level == 0 && now < 60.0; ++i) {
        const float dt = GetParam().frames[i % GetParam().frames.size()];
        director.stepFrame(dt);
        now += dt;
        if (!game()) break;
        for (SoundKeyNode* note : game()->getKeyNodes()) {
            if (std::none_of(held.begin(), held.end(), [&](const auto& h) { return h == note; })) {
                held.emplace_back(note);
                made.push_back({note, now, dt});
                delays.push_back(note->getSoundDelayTime());
            }
        }
    }
    ASSERT_EQ(made.size(), 120u);
    const std::vector<double> ideal = idealTimes(delays);
    // Taken on the first frame from half a 1/60 s frame before its time on,
    // so never more than that early, nor later than the frame it fell in.
    const double halfFrame = 1.0 / 120.0;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const double late = made[i].time - ideal[i];
        ASSERT_GE(late, -halfFrame - 1e-4) << "note " << i;
        ASSERT_LE(late, made[i].frameLength - halfFrame + 1e-4) << "note " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, GameTempoUnevenFrames,
                         ::testing::Values(FramePlan{"one_second_hitch",
                                                     [] {
                                                         std::vector<float> frames(100, 1.0f / 60);
                                                         frames[37] = 1.0f;
                                                         return frames;
                                                     }()},
                                           FramePlan{"thirtieths", {1.0f / 30}},
                                           FramePlan{"hundred_forty_fourths", {1.0f / 144}},
                                           FramePlan{"mixed", {1.0f / 60, 1.0f / 30, 1.0f / 144, 0.05f}}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
