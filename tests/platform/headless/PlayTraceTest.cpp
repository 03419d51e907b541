/*
 * Checks the trace of game events, one JSON object per event. The first fixture plays a whole song
 * once through the run command, reads the trace file back and lets several tests examine the same
 * entries for field order, numbering, judgements and totals. The second drives a GameHarness frame
 * by frame for pauses, dialogs and the reduced tracing modes, and reads the entries from the
 * harness. Order matters throughout: notes come before their judgements, and a reported judgement
 * is directly followed by its hud entry.
 */
#include "headless/GameHarness.h"
#include "headless/SimCommand.h"

#include "services/Manager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// This works because json is ordered_json in this file, which keeps keys in the order they were
// written; the plain json type would return them sorted.
std::vector<std::string> keysOf(const json& entry) {
    std::vector<std::string> keys;
    for (const auto& item : entry.items()) keys.push_back(item.key());
    return keys;
}

std::vector<json> readTrace(const std::string& path) {
    std::vector<json> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) entries.push_back(json::parse(line));
    return entries;
}

int runSim(const std::vector<std::string>& args, std::string* printed = nullptr) {
    std::ostringstream out, err;
    const int status = sim::runSim(args, out, err);
    // Both streams are joined, so a failed run can show its error text as well as its normal
    // output.
    if (printed) *printed = out.str() + err.str();
    return status;
}

// Song 9 has tap, slide and link notes; the bot plays it all perfect.
class AutoplayedSongTrace : public ::testing::Test {
protected:
    // Playing the song takes thousands of frames, so it is done once for the suite. The folder is
    // local to this function, so the trace has to be read into memory before it returns.
    static void SetUpTestSuite() {
        testsupport::TempFolder folder;
        const std::string path = folder.file("trace.jsonl");
        std::string printed;
        // The fixed seed keeps the song the same from run to run, and the frame limit ends a run
        // that never gets to the End scene.
        status = runSim({"run", "--resources", TESSAVO_RESOURCES, "--play-level", "9", "--autoplay", "--seed", "1",
                         "--until-scene", "End", "--frames", "20000", "--trace", path},
                        &printed);
        trace = readTrace(path);
        output = printed;
    }
    // Copies the matching entries in trace order. Tests that need an entry's neighbours walk the
    // full trace instead.
    static std::vector<json> of(const std::string& kind) {
        std::vector<json> out;
        for (const json& e : trace) {
            if (e["ev"] == kind) out.push_back(e);
        }
        return out;
    }

    // Starts at -1 so that the tests' check for 0 fails if the setup never got as far as storing a
    // status.
    static inline int status = -1;
    static inline std::string output;
    static inline std::vector<json> trace;
};

struct Shape {
    const char* ev;
    std::vector<std::string> keys;
};

TEST_F(AutoplayedSongTrace, EachPlayEventKeepsItsFieldsInTheDocumentedOrderFrameFirst) {
    ASSERT_EQ(status, 0) << output;
    const std::vector<Shape> shapes = {
        {"note",
         {"frame", "ev", "id", "event", "kind", "x", "y", "rest", "autoplay", "slideAngle", "buttons", "gaveUp"}},
        {"judge", {"frame", "ev", "note", "button", "grade", "factor", "touch", "report"}},
        {"hud", {"frame", "ev", "score", "fullScore", "combo", "highestCombo", "perfect", "good", "bad", "miss"}},
        {"end",
         {"frame", "ev", "level", "fullScore", "score", "highestCombo", "perfectNum", "goodNum", "badNum", "missNum"}},
        {"results", {"frame", "ev", "grade", "ratio", "badge", "notesAward", "expAward", "levelUp", "unlocked"}},
        {"sound", {"frame", "ev", "file", "note"}},
    };
    for (const Shape& shape : shapes) {
        const std::vector<json> entries = of(shape.ev);
        // Without this, an event kind that was never traced would pass with nothing compared.
        ASSERT_FALSE(entries.empty()) << shape.ev;
        for (const json& e : entries) ASSERT_EQ(keysOf(e), shape.keys) << e.dump();
    }
}

TEST_F(AutoplayedSongTrace, NotesAreNumberedInOrderAndEveryKindAppears) {
    ASSERT_EQ(status, 0) << output;
    std::set<std::string> kinds;
    int expected = 0;
    int lastEvent = -1;
    for (const json& note : of("note")) {
        EXPECT_EQ(note["id"], expected++);
        // Several notes may come from one chart event, so the number may repeat but must not go
        // back.
        EXPECT_GE(note["event"].get<int>(), lastEvent) << note.dump();
        lastEvent = note["event"].get<int>();
        kinds.insert(note["kind"].get<std::string>());
        const std::size_t buttons = note["buttons"].size();
        if (note["kind"] == "link") {
            EXPECT_GE(buttons, 3u) << note.dump();
            EXPECT_EQ(note["buttons"][0]["x"], note["x"]) << "the first button stands on the note";
        } else {
            EXPECT_EQ(buttons, 0u) << note.dump();
        }
        // Slides alone may have an angle; taps and links must carry exactly 0.
        if (note["kind"] != "slide") {
            EXPECT_EQ(note["slideAngle"], 0.0) << note.dump();
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"tap", "slide", "link"}));
}

TEST_F(AutoplayedSongTrace, EveryJudgementNamesAShownNoteAndEachReportIsFollowedByTheHud) {
    ASSERT_EQ(status, 0) << output;
    std::map<int, json> notes;
    // Holds the next button due for a note. A note's first lookup creates the entry at 0, so
    // counting starts by itself.
    std::map<int, int> nextButton;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const json& e = trace[i];
        if (e["ev"] == "note") notes[e["id"].get<int>()] = e;
        if (e["ev"] != "judge") continue;
        const int id = e["note"].get<int>();
        // Notes are collected in the same pass, so a judgement standing before its note finds
        // nothing here.
        ASSERT_TRUE(notes.count(id)) << "judged before it was shown: " << e.dump();
        const json& note = notes[id];
        EXPECT_FALSE(note["rest"].get<bool>()) << "a rest is never judged";
        EXPECT_EQ(e["button"], nextButton[id]++) << "buttons are judged first to last: " << e.dump();
        EXPECT_EQ(e["grade"], "perfect") << e.dump();
        // A note that plays itself is judged but not reported. Otherwise button 0 reports as
        // "main" and the later buttons of a link as "child".
        const std::string expectedReport = note["autoplay"].get<bool>() ? "none" : e["button"] == 0 ? "main" : "child";
        EXPECT_EQ(e["report"], expectedReport) << e.dump();
        const bool reported = expectedReport != "none";
        EXPECT_EQ(e["touch"].is_null(), !reported) << "the bot touches every note it plays: " << e.dump();
        // A judgement may not be the last entry, because the next one is looked at below.
        ASSERT_LT(i + 1, trace.size());
        // Tested in both directions: a reported judgement needs a hud entry right after it, and an
        // unreported one must not have one.
        EXPECT_EQ(trace[i + 1]["ev"] == "hud", reported) << trace[i + 1].dump();
        if (reported) {
            EXPECT_EQ(trace[i + 1]["frame"], e["frame"]);
        }
    }
    for (const auto& [id, note] : notes) {
        if (note["rest"].get<bool>()) continue;
        // Taps and slides list no buttons yet are judged once, so they count as 1. A note that was
        // never judged reads as 0 here and fails.
        const std::size_t buttons = note["kind"] == "link" ? note["buttons"].size() : 1u;
        EXPECT_EQ(nextButton[id], static_cast<int>(buttons)) << "every button judged once: " << note.dump();
    }
}

TEST_F(AutoplayedSongTrace, NoteSoundsNameTheirNoteAndTheLastHudIsTheEndRecord) {
    ASSERT_EQ(status, 0) << output;
    std::set<int> shown;
    int noteSounds = 0;
    for (const json& e : trace) {
        if (e["ev"] == "note") shown.insert(e["id"].get<int>());
        // Sounds with a null note belong to no note and are passed over.
        if (e["ev"] != "sound" || e["note"].is_null()) continue;
        ++noteSounds;
        EXPECT_TRUE(shown.count(e["note"].get<int>())) << e.dump();
    }
    EXPECT_GT(noteSounds, 100);

    const std::vector<json> huds = of("hud");
    const std::vector<json> ends = of("end");
    const std::vector<json> results = of("results");
    ASSERT_FALSE(huds.empty());
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_EQ(results.size(), 1u);
    const json& last = huds.back();
    const json& end = ends.front();
    EXPECT_EQ(end["level"], 9);
    // The hud and end entries name the same totals differently, for example "perfect" and
    // "perfectNum", so the pairs are spelled out.
    for (const auto& [hudKey, endKey] :
         std::vector<std::pair<const char*, const char*>>{{"score", "score"},
                                                          {"fullScore", "fullScore"},
                                                          {"highestCombo", "highestCombo"},
                                                          {"perfect", "perfectNum"},
                                                          {"good", "goodNum"},
                                                          {"bad", "badNum"},
                                                          {"miss", "missNum"}}) {
        EXPECT_EQ(last[hudKey], end[endKey]) << hudKey;
    }
    EXPECT_EQ(last["combo"], last["highestCombo"]) << "all perfect: one unbroken combo";
    EXPECT_EQ(results.front()["grade"], "S");
    EXPECT_EQ(results.front()["unlocked"], json::array());
    EXPECT_LE(end["frame"].get<int>(), results.front()["frame"].get<int>());
}

class PlayTraceHarnessTest : public ::testing::Test {
protected:
    // If the Home scene is not reached within 600 frames, the fatal assertion makes GoogleTest
    // skip the test body.
    void SetUp() override {
        sim::CommonOptions options;
        options.resources = TESSAVO_RESOURCES;
        harness = std::make_unique<sim::GameHarness>(options);
        harness->launch();
        ASSERT_TRUE(harness->stepUntilScene("Home", 600));
    }
    // Queues the press for the current frame and the release for the next, then steps two frames
    // so that both have been delivered on return.
    void pressBack() {
        sim::InputEvent key;
        key.kind = sim::InputEvent::Kind::Key;
        key.frame = harness->frame();
        key.pressed = true;
        harness->queue(key);
        key.pressed = false;
        key.frame = harness->frame() + 1;
        harness->queue(key);
        harness->step(2);
    }
    std::unique_ptr<sim::GameHarness> harness;
};

TEST_F(PlayTraceHarnessTest, PausingAndResumingASongAreTracedInTurn) {
    // Has to precede the scene change, since a first song comes after the tutorial.
    Manager::setIsNotFirstStartGame();
    Manager::goGameScene(1);
    harness->step(3 * 60); // past the ready/go intro
    pressBack();
    // Gives the pause some frames to take effect before back is pressed again to resume.
    harness->step(10);
    pressBack();
    harness->step(60); // the menu closes before the song goes on
    const std::vector<json> pauses = harness->traced("pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(keysOf(pauses[0]), (std::vector<std::string>{"frame", "ev", "paused"}));
    EXPECT_EQ(pauses[0]["paused"], true);
    EXPECT_EQ(pauses[1]["paused"], false);
    EXPECT_GT(pauses[1]["frame"].get<int>(), pauses[0]["frame"].get<int>());
}

TEST_F(PlayTraceHarnessTest, ADialogIsTracedWhenItOpensAndWhenItCloses) {
    // The result is supplied by hand, so the End scene can be opened without playing a song first.
    Manager::setEndData(EndData{2, 1000, 900, 10, 9, 1, 0, 0});
    Manager::goScene(TsvSceneManage::End);
    harness->step(60);
    ASSERT_TRUE(harness->tap("levelBarButton"));
    harness->step(2);
    pressBack();
    const std::vector<json> dialogs = harness->traced("dialog");
    // Exactly two entries, so neither the opening nor the closing may be traced twice.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(keysOf(dialogs[0]), (std::vector<std::string>{"frame", "ev", "name", "action"}));
    EXPECT_EQ(dialogs[0]["name"], "LevelInfoDialogLayer");
    EXPECT_EQ(dialogs[0]["action"], "open");
    EXPECT_EQ(dialogs[1]["name"], "LevelInfoDialogLayer");
    EXPECT_EQ(dialogs[1]["action"], "close");
    EXPECT_EQ(harness->runningSceneName(), "End") << "back closed the dialog, not the scene";
}

TEST_F(PlayTraceHarnessTest, AnUntracedPlayStillTracesScenesAndSoundsWithoutTheirNotes) {
    // Called before the song starts, so that no note of it gets into the trace.
    harness->leavePlayUntraced();
    Manager::setIsNotFirstStartGame();
    Manager::goGameScene(3);
    // 1200 frames are 20 seconds at 60 frames a second, enough for some notes to play themselves
    // without any touch.
    harness->step(20 * 60);

    for (const char* kind : {"note", "judge", "hud"}) EXPECT_EQ(harness->tracedCount(kind), 0) << kind;
    EXPECT_EQ(harness->traced("scene").back()["scene"], "Game");
    const std::vector<json> sounds = harness->traced("sound");
    ASSERT_FALSE(sounds.empty()) << "no note played itself in 20 s";
    for (const json& sound : sounds) EXPECT_TRUE(sound["note"].is_null()) << sound.dump();
}

TEST_F(PlayTraceHarnessTest, CountedSoundsAreAsManyAsTracedOnesAndStayOutOfTheTrace) {
    // Each press of a button plays the click melody's next note.
    auto openAndCloseTheSettings = [this] {
        // The first press opens the settings and the second closes them, so the call ends where it
        // began and can be repeated.
        for (int press = 0; press < 2; ++press) {
            // A fatal assertion in a lambda leaves the lambda alone; the test goes on after it.
            ASSERT_TRUE(harness->tap("settingButton"));
            harness->step(60);
        }
    };
    // Sounds made before this point are subtracted, so only the presses are compared.
    const int before = harness->tracedCount("sound");
    openAndCloseTheSettings();
    const int traced = harness->tracedCount("sound") - before;
    ASSERT_GT(traced, 0) << "the presses played nothing";
    harness->countSoundsOnly();
    openAndCloseTheSettings();
    // If one round makes 2 sounds, the count has grown by 4 after both rounds while the trace has
    // gained just the first 2.
    EXPECT_EQ(harness->tracedCount("sound") - before, 2 * traced);
    EXPECT_EQ(harness->traced("sound").size(), static_cast<std::size_t>(before + traced));
}

} // namespace
