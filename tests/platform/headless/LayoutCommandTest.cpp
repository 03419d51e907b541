/*
 * Runs the layout command in process on layout files and checks the JSON line it prints per node,
 * its status and what it logs. The layout helpers put the resource folder in front of the given
 * arguments, call sim::runSim and parse the output. Problems inside a layout reach the log, not
 * the output, so a LogCapture member records them for the tests. Fixture layouts cover the small
 * cases, and the shipped ones cover name lookup and strict mode.
 */
#include "headless/SimCommand.h"

#include "engine/app/EngineReset.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "support/FixturePath.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using testing_support::fixturePath;

struct SimRun {
    int status = 0;
    std::vector<json> lines;
    std::string err;
};

class LayoutCommandTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Engine, file and store state is shared by the whole process, so it is cleared before a test
    // as well as after it.
    static void reset() {
        engine::resetEngine();
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::resetInstance();
    }

    SimRun layout(std::vector<std::string> files) { return layoutWith(fixturePath("layouts"), std::move(files)); }
    SimRun layoutWith(const std::string& resources, std::vector<std::string> files) {
        // The files argument may also carry options such as --strict; they simply follow the
        // resource folder on the command line.
        std::vector<std::string> argv = {"layout", "--resources", resources};
        argv.insert(argv.end(), files.begin(), files.end());
        std::ostringstream out, err;
        SimRun run;
        run.status = sim::runSim(argv, out, err);
        std::istringstream text(out.str());
        // Parsing throws on a line that is not JSON, so stray text on standard output fails the
        // test by itself.
        for (std::string line; std::getline(text, line);) run.lines.push_back(json::parse(line));
        run.err = err.str();
        return run;
    }

    testing_support::LogCapture logs;
};

TEST_F(LayoutCommandTest, EveryNodePrintsAsOneLineWithItsPathKindNameAndVisibility) {
    SimRun run = layout({"basic.csb"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 6u);
    EXPECT_EQ(run.lines[0],
              json::parse(R"({"file":"basic.csb","path":"","kind":"Node","name":"root","visible":true})"));
    EXPECT_EQ(run.lines[1]["path"], "bg");
    EXPECT_EQ(run.lines[2],
              json::parse(R"({"file":"basic.csb","path":"bg/title","kind":"Sprite","name":"title","visible":true})"));
    EXPECT_EQ(run.lines[3]["path"], "bg/playButton");
    EXPECT_EQ(run.lines[3]["kind"], "Button");
    EXPECT_EQ(run.lines[4]["visible"], false);
    EXPECT_EQ(run.lines[5]["path"], "turned");
}

TEST_F(LayoutCommandTest, AFileThatIsMissingOrNoLayoutFailsWhileTheOthersStillPrint) {
    // The usable file stands between the two bad ones, so its six lines show that a failure
    // neither stops the run nor adds lines.
    SimRun run = layout({"broken.csb", "basic.csb", "nowhere.csb"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines.size(), 6u);
    EXPECT_TRUE(logs.has({"broken.csb", "not valid JSON"}));
    EXPECT_TRUE(logs.has({"nowhere.csb", "not found"}));
}

TEST_F(LayoutCommandTest, StrictModeFailsOnAnyProblemButPlainModeOnlyOnUnusableFiles) {
    // The same file is run both ways: an unknown node kind leaves the plain run at 0 and turns the
    // strict run into 1.
    EXPECT_EQ(layout({"unknownKind.csb"}).status, 0);
    EXPECT_EQ(layout({"unknownKind.csb", "--strict"}).status, 1);
}

TEST_F(LayoutCommandTest, NoFileOrAnUnknownOptionIsABadArgument) {
    EXPECT_EQ(layout({}).status, 2);
    EXPECT_EQ(layout({"--deep", "basic.csb"}).status, 2);
}

std::filesystem::path shippedLayout(const std::string& name) {
    // An empty name yields the folder itself, which the strict test below uses to list the
    // layouts.
    return std::filesystem::path(TESSAVO_RESOURCES) / "res" / "csb" / name;
}

struct LayoutName {
    const char* how;
    std::string name;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutName. It makes a failing parameter readable.
void PrintTo(const LayoutName& n, std::ostream* os) { *os << n.how << " " << n.name; }

class LayoutNamedAnyWay : public LayoutCommandTest, public ::testing::WithParamInterface<LayoutName> {};

TEST_P(LayoutNamedAnyWay, IsFoundAndListedUnderTheNameGiven) {
    SimRun run = layoutWith(TESSAVO_RESOURCES, {GetParam().name});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.lines.empty());
    // The file field repeats the argument as typed, not the path it was resolved to.
    EXPECT_EQ(run.lines[0]["file"], GetParam().name);
    EXPECT_EQ(run.lines[0]["name"], "endRoot");
    EXPECT_FALSE(logs.has({"endScene.csb", "not found"}));
}

// The relative path is worked out from the working folder when the suite is set up, so the tests
// must run from that same folder.
INSTANTIATE_TEST_SUITE_P(
    Ways, LayoutNamedAnyWay,
    ::testing::Values(
        LayoutName{"relative_to_the_working_folder",
                   std::filesystem::relative(shippedLayout("endScene.csb"), std::filesystem::current_path()).string()},
        LayoutName{"absolute", shippedLayout("endScene.csb").string()},
        LayoutName{"bare_name_through_the_search_paths", "endScene.csb"}),
    [](const auto& p) { return std::string(p.param.how); });

TEST_F(LayoutCommandTest, StrictModePassesOnEveryShippedLayoutOnceTheSheetsAreLoaded) {
    std::vector<std::string> files = {"--strict"};
    for (const auto& entry : std::filesystem::directory_iterator(shippedLayout(""))) {
        // Just the bare file name is passed, which leaves it to the search paths to find the
        // layout.
        if (entry.path().extension() == ".csb") files.push_back(entry.path().filename().string());
    }
    // Guards against a wrong or nearly empty folder, where the strict run would prove little.
    ASSERT_GE(files.size(), 10u);
    SimRun run = layoutWith(TESSAVO_RESOURCES, files);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(logs.has({"missing"}));
}

TEST_F(LayoutCommandTest, StrictModeFailsOnARealMissingFrameAndTheLogNamesTheNode) {
    std::ifstream in(shippedLayout("endScene.csb"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quotes are part of the search text, so only a complete JSON string matches and not a
    // longer name that contains it.
    const std::string frame = "\"end_bg.png\"";
    // Must hold before the replace, which would throw if it were given npos as its position.
    ASSERT_NE(text.find(frame), std::string::npos);
    text.replace(text.find(frame), frame.size(), "\"end_no_such_frame.png\"");
    testsupport::TempFolder folder;
    const std::string broken = folder.write("endScene.csb", text);

    EXPECT_EQ(layoutWith(TESSAVO_RESOURCES, {broken}).status, 0) << "without --strict a missing frame only logs";
    EXPECT_EQ(layoutWith(TESSAVO_RESOURCES, {"--strict", broken}).status, 1);
    // The log names the node by its path as well as the frame, which is what leads an author to
    // the fault.
    EXPECT_TRUE(logs.has({"bg/background", "end_no_such_frame.png"}));
}

} // namespace
