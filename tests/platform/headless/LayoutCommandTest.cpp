#include "headless/SimCommand.h"

#include "engine/app/EngineReset.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "support/FixturePath.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    static void reset() {
        engine::resetEngine();
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::resetInstance();
    }

    SimRun layout(std::vector<std::string> files) {
        std::vector<std::string> argv = {"layout", "--resources", fixturePath("layouts")};
        argv.insert(argv.end(), files.begin(), files.end());
        std::ostringstream out, err;
        SimRun run;
        run.status = sim::runSim(argv, out, err);
        std::istringstream text(out.str());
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
    EXPECT_EQ(run.lines[0], json::parse(R"({"file":"basic.csb","path":"","kind":"Node","name":"root","visible":true})"));
    EXPECT_EQ(run.lines[1]["path"], "bg");
    EXPECT_EQ(run.lines[2], json::parse(
        R"({"file":"basic.csb","path":"bg/title","kind":"Sprite","name":"title","visible":true})"));
    EXPECT_EQ(run.lines[3]["path"], "bg/playButton");
    EXPECT_EQ(run.lines[3]["kind"], "Button");
    EXPECT_EQ(run.lines[4]["visible"], false);
    EXPECT_EQ(run.lines[5]["path"], "turned");
}

TEST_F(LayoutCommandTest, AFileThatIsMissingOrNoLayoutFailsWhileTheOthersStillPrint) {
    SimRun run = layout({"broken.csb", "basic.csb", "nowhere.csb"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines.size(), 6u);
    EXPECT_TRUE(logs.has({"broken.csb", "not valid JSON"}));
    EXPECT_TRUE(logs.has({"nowhere.csb", "not found"}));
}

TEST_F(LayoutCommandTest, StrictModeFailsOnAnyProblemButPlainModeOnlyOnUnusableFiles) {
    EXPECT_EQ(layout({"unknownKind.csb"}).status, 0);
    EXPECT_EQ(layout({"unknownKind.csb", "--strict"}).status, 1);
}

TEST_F(LayoutCommandTest, NoFileOrAnUnknownOptionIsABadArgument) {
    EXPECT_EQ(layout({}).status, 2);
    EXPECT_EQ(layout({"--deep", "basic.csb"}).status, 2);
}

} // namespace
