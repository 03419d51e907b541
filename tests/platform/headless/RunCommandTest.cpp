/*
 * Drives the headless game in process at three depths: the parser that turns script lines into
 * input events, the harness that feeds such events to a scene frame by frame, and whole command
 * lines through sim::runSim. The command tests share a fixture that captures both output streams
 * and returns the exit status: 0 for success, 1 for a scene not reached, 2 for refused arguments.
 * They then look for text in those streams, or read back the JSON lines that --trace wrote. Files
 * a run needs are built in temporary folders, so the shipped resources stay untouched.
 */
#include "headless/GameHarness.h"
#include "headless/InputScript.h"
#include "headless/SimCommand.h"
#include "support/TempFolder.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using sim::InputEvent;

std::optional<std::vector<InputEvent>> parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return sim::parseInputScript(in, error);
}

TEST(InputScriptTest, EachKindOfLineIsRead) {
    std::string error;
    // The blank second line yields no event, so the five lines of text give four events, in file
    // order.
    auto events = parse(R"({"frame":3,"touch":"moved","id":2,"x":640,"y":360.5}

{"frame":4,"key":"back","action":"released"}
{"frame":5,"background":true}
{"frame":6,"tap":"playButton"}
)",
                        error);
    // This has to stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 4u);
    EXPECT_EQ((*events)[0].phase, engine::TouchPhase::Moved);
    EXPECT_EQ((*events)[0].id, 2);
    EXPECT_FLOAT_EQ((*events)[0].y, 360.5f);
    EXPECT_FALSE((*events)[1].pressed);
    EXPECT_TRUE((*events)[2].background);
    EXPECT_EQ((*events)[3].nodeName, "playButton");
}

struct BadLine {
    const char* text;
    const char* says;
};

class BadInputLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadInputLines, AreRefusedWithTheLineNumberAndTheReason) {
    std::string error;
    auto events = parse(std::string("{\"frame\":0,\"tap\":\"a\"}\n") + GetParam().text + "\n", error);
    EXPECT_FALSE(events);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Several rows are valid JSON that does not fit the field: 4294967297 is 2^32 + 1 and would wrap
// to frame 1 in 32 bits, 2.67e99 is a double far beyond any integer type, 1.5 has a fraction, and
// 1e400 overflows even a double.
INSTANTIATE_TEST_SUITE_P(Cases, BadInputLines,
                         ::testing::Values(BadLine{"{not json", "not valid JSON"},
                                           BadLine{R"({"touch":"began","x":1,"y":1})", "frame"},
                                           BadLine{R"({"frame":1,"touch":"pressed","x":1,"y":1})", "touch"},
                                           BadLine{R"({"frame":1,"touch":"began"})", "x"},
                                           BadLine{R"({"frame":1,"key":"home","action":"pressed"})", "back"},
                                           BadLine{R"({"frame":1,"jump":true})", "expected one of"},
                                           BadLine{R"({"frame":1,"touch":"began","x":1,"y":1,"id":"a"})", "\"id\""},
                                           BadLine{R"({"frame":1,"touch":"began","x":1,"y":1,"id":2.67e99})", "\"id\""},
                                           BadLine{R"({"frame":1,"touch":"began","x":1,"y":1,"id":1.5})", "\"id\""},
                                           BadLine{R"({"frame":1,"touch":"began","x":1e400,"y":1})", "x"},
                                           BadLine{R"({"frame":1,"key":"back","action":7})", "\"action\""},
                                           BadLine{R"({"frame":1,"key":["back"],"action":"pressed"})", "back"},
                                           BadLine{R"({"frame":4294967297,"tap":"a"})", "\"frame\""},
                                           BadLine{R"({"frame":-1,"tap":"a"})", "\"frame\""},
                                           BadLine{R"({"frame":1e400,"tap":"a"})", "\"frame\""}));

TEST(GameHarnessTest, ATapTouchesTheNodesCentreAndLiftsOnTheNextFrame) {
    sim::GameHarness harness;
    engine::Scene* scene = engine::Scene::create();
    engine::Node* button = engine::Node::create();
    button->setName("playButton");
    button->setContentSize({100, 40});
    // The position is the button's lower corner, not its middle: 200 + 100/2 = 250 and 300 + 40/2
    // = 320, the point expected below.
    button->setPosition(200, 300);
    scene->addChild(button);
    engine::Director::getInstance().runWithScene(scene);
    std::vector<std::string> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const engine::Touch& t, engine::Event&) {
        seen.push_back("began " + std::to_string(static_cast<int>(t.location.x)) + "," +
                       std::to_string(static_cast<int>(t.location.y)));
        return true;
    };
    listener->onTouchEnded = [&](const engine::Touch&, engine::Event&) { seen.push_back("ended"); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, button);

    InputEvent tap;
    tap.frame = 1;
    tap.kind = InputEvent::Kind::Tap;
    tap.nodeName = "playButton";
    harness.queue(tap);
    harness.step();
    // Frames count from 0, so the first step runs frame 0 and the tap queued for frame 1 must
    // still be waiting.
    EXPECT_TRUE(seen.empty());
    harness.step();
    // Comparing the whole list also shows that the touch has not ended within the frame in which
    // it began.
    EXPECT_EQ(seen, std::vector<std::string>{"began 250,320"});
    harness.step();
    EXPECT_EQ(seen.back(), "ended");
}

TEST(GameHarnessTest, HiddenNodesCannotBeTapped) {
    sim::GameHarness harness;
    engine::Scene* scene = engine::Scene::create();
    engine::Node* parent = engine::Node::create();
    engine::Node* button = engine::Node::create();
    button->setName("b");
    parent->addChild(button);
    scene->addChild(parent);
    engine::Director::getInstance().runWithScene(scene);
    // The parent is hidden while the button's own flag stays set, so the harness has to look at
    // the ancestors too. Showing the parent again proves that the refusal came from visibility and
    // not from the name lookup.
    parent->setVisible(false);
    EXPECT_FALSE(harness.tap("b"));
    parent->setVisible(true);
    EXPECT_TRUE(harness.tap("b"));
}

class RunCommandTest : public ::testing::Test {
protected:
    // Both streams are emptied first, so a test that runs several commands cannot find a message
    // left by an earlier one.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return sim::runSim(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(RunCommandTest, ASceneNotReachedInTimeFailsWithAMessage) {
    // Status 1 marks a run that started properly but missed its goal, as opposed to 2 for
    // arguments that were refused.
    EXPECT_EQ(run({"run", "--frames", "5", "--until-scene", "NoSuchScene"}), 1);
    EXPECT_NE(err.str().find("NoSuchScene was not reached in 5 frames"), std::string::npos);
}

TEST_F(RunCommandTest, TheTraceStartsWithTheNativeEntryAndShowsTheLoadingScene) {
    // The process id keeps test processes running at the same time from writing to one another's
    // trace.
    auto path = std::filesystem::temp_directory_path() / ("tessavo-trace-" + std::to_string(::getpid()) + ".jsonl");
    EXPECT_EQ(run({"run", "--frames", "2", "--trace", path.string()}), 0) << err.str();
    std::ifstream in(path);
    std::string first, line;
    std::getline(in, first);
    // The line is compared as text, so the order of the keys and the absence of spaces are part of
    // what is checked.
    EXPECT_EQ(first, R"({"frame":0,"ev":"log","tag":"main","text":"tessavoNativeInit"})");
    bool sawLoading = false;
    while (std::getline(in, line)) {
        // The scene line may stand anywhere after the first line, since other entries can come
        // between, but it must carry frame 0.
        sawLoading = sawLoading || line == R"({"frame":0,"ev":"scene","scene":"Loading"})";
    }
    EXPECT_TRUE(sawLoading);
    std::filesystem::remove(path);
}

TEST_F(RunCommandTest, TheGameReachesTheHomeSceneFortyFramesAfterItsLoads) {
    // The 600 frames are only a ceiling; the check below pins the arrival to frame 40 exactly.
    EXPECT_EQ(run({"run", "--frames", "600", "--until-scene", "Home"}), 0) << err.str();
    EXPECT_NE(out.str().find("frame 40: scene Home"), std::string::npos) << out.str();
}

TEST_F(RunCommandTest, TheAutoplayBotPlaysASongThroughTouchesToAPerfectResult) {
    // Status 0 already means that the End scene came within 20000 frames. The text checks then
    // tell which song was played and how well.
    EXPECT_EQ(run({"run", "--play-level", "3", "--autoplay", "--until-scene", "End", "--frames", "20000"}), 0)
        << err.str();
    // Past the tutorial that comes before the first song ever, then the song.
    EXPECT_NE(out.str().find("scene Help"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"Twinkle, Twinkle, Little Star\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("grade S"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("miss 0"), std::string::npos) << out.str();
}

// The shipped resources with the chart of song 1 replaced by `chart`.
void makeResourcesWithChart(const std::filesystem::path& root, const std::string& chart) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(TESSAVO_RESOURCES) / "res";
    // The txt folder is a real directory, unlike its siblings, so that one chart in it can be
    // replaced without writing into the shipped folder.
    fs::create_directories(root / "res" / "txt");
    for (const fs::directory_entry& folder : fs::directory_iterator(shipped)) {
        // Every other entry is linked as a whole, which avoids copying the resources.
        if (folder.path().filename() != "txt")
            fs::create_directory_symlink(folder.path(), root / "res" / folder.path().filename());
    }
    for (const fs::directory_entry& file : fs::directory_iterator(shipped / "txt")) {
        fs::create_symlink(file.path(), root / "res" / "txt" / file.path().filename());
    }
    // The link must go before the new chart is written: opening it for writing would follow it and
    // overwrite the shipped file. Removing a symlink leaves its target alone.
    fs::remove(root / "res" / "txt" / "souvenirs_d'enfance.txt");
    // The temporary stream closes at the end of this statement, so the chart is complete on disk
    // when the function returns.
    std::ofstream(root / "res" / "txt" / "souvenirs_d'enfance.txt", std::ios::binary) << chart;
}

TEST_F(RunCommandTest, ALogLineQuotingABrokenChartByteIsTracedWithAReplacementCharacterAndTheRunGoesOn) {
    testsupport::TempFolder folder;
    makeResourcesWithChart(folder.path() / "resources", "[name<Broken>,interval<60>,speed<1>]\n1/1|\xFF\xFE|");
    // The bytes FF and FE never occur in valid UTF-8, so quoting them unchanged would make the
    // trace line invalid JSON.
    const std::string trace = folder.file("trace.jsonl");
    EXPECT_EQ(run({"run", "--resources", (folder.path() / "resources").string(), "--play-level", "1", "--frames", "200",
                   "--trace", trace}),
              0)
        << err.str();
    std::ifstream in(trace);
    std::string line;
    bool sawQuote = false;
    int linesAfter = 0;
    while (std::getline(in, line)) {
        const auto entry = nlohmann::json::parse(line); // throws on a line that is not UTF-8
        // Counting comes before the flag is set, so the quoting line itself is not counted as a
        // line after it.
        if (sawQuote) ++linesAfter;
        // The order of the tests matters: entry is const, and reading a missing key of a const
        // object is not allowed, so "tag" is looked up only on log lines. Scene lines have none.
        if (entry["ev"] == "log" && entry["tag"] == "chart") {
            const std::string text = entry["text"].get<std::string>();
            // EF BF BD is U+FFFD in UTF-8. It is expected twice between the quotation marks, once
            // for each bad byte.
            sawQuote = sawQuote || text.find("\"\xEF\xBF\xBD\xEF\xBF\xBD\"") != std::string::npos;
        }
    }
    EXPECT_TRUE(sawQuote) << "the chart's complaint quotes the bad bytes";
    EXPECT_GT(linesAfter, 0) << "the trace goes on after it";
}

TEST_F(RunCommandTest, BadOptionsAreRefused) {
    EXPECT_EQ(run({"run", "--play-level", "26"}), 2);
    EXPECT_EQ(run({"run", "--frames", "many"}), 2);
    EXPECT_EQ(run({"run", "--screenshot-at", "nothing"}), 2);
    EXPECT_EQ(run({"run", "--input", "/nonexistent/script.jsonl"}), 2);
}

TEST_F(RunCommandTest, PathsThatNameNothingUsableAreErrorsNotSilentRuns) {
    testsupport::TempFolder folder;
    struct Row {
        std::vector<std::string> args;
        const char* says;
    };
    // Each row names a path that could pass for an empty but valid input. On Linux, for instance,
    // a folder can be opened as a file stream and only fails when read, which looks like a script
    // without lines. The last row covers the layout command, which takes --resources as well.
    const std::vector<Row> rows = {
        {{"run", "--frames", "1", "--input", folder.path().string()}, "it is a folder"},
        {{"run", "--frames", "1", "--resources", "/nonexistent"}, "--resources /nonexistent is not a folder"},
        {{"run", "--frames", "1", "--resources", folder.write("file", "x")}, "is not a folder"},
        {{"layout", "basic.csb", "--resources", "/nonexistent"}, "--resources /nonexistent is not a folder"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(run(row.args), 2) << row.says;
        EXPECT_NE(err.str().find(row.says), std::string::npos) << err.str();
    }
}

TEST_F(RunCommandTest, ADamagedStoreIsOpenedOnceSoItIsMovedAsideOnce) {
    testsupport::TempFolder folder;
    // An SQLite database starts with a fixed header text, so a file of 4096 x characters is
    // recognised as not being one.
    const std::string store = folder.write("progress.sqlite", std::string(4096, 'x'));
    const std::string trace = folder.file("trace.jsonl");

    // A damaged store does not fail the run: it is moved aside and the status is still 0.
    EXPECT_EQ(run({"run", "--frames", "2", "--store", store, "--trace", trace}), 0) << err.str();

    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        // A database can have -wal and -shm companions that are moved with it. Leaving them out
        // makes one move count as one, however many files it took.
        asides += name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
                  name.find("-shm") == std::string::npos;
    }
    EXPECT_EQ(asides, 1);
    std::ifstream in(trace);
    int movedLines = 0;
    // The trace is checked as well as the folder, because a second move could reuse the same name
    // and leave just one file.
    for (std::string line; std::getline(in, line);) movedLines += line.find("moved it to") != std::string::npos;
    EXPECT_EQ(movedLines, 1);
}

} // namespace
