/*
 * Runs the simulator's chart command inside the test process and checks its exit status, the JSON
 * it prints per file and its error text. The tests write small charts to a temporary folder, pass
 * the paths to runSim and parse the captured lines. Status 0 goes with charts that were read, 1
 * with a chart that failed and 2 with refused arguments. The fixture resets the process-wide file
 * and store singletons on both sides of a test, because a run may leave them configured. A
 * parameterized suite then lints the charts that the game ships.
 */
#include "headless/SimCommand.h"

#include "data/LevelTable.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct SimRun {
    int status = 0;
    std::vector<std::string> lines; // standard output, line by line
    std::string err;
};

// Splitting with getline means a final newline adds no empty entry, and a run that prints nothing
// leaves lines empty. The tests count charts by counting lines, so both matter.
SimRun runSim(std::vector<std::string> argv) {
    std::ostringstream out, err;
    SimRun run;
    run.status = sim::runSim(argv, out, err);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    run.err = err.str();
    return run;
}

class ChartCommandTest : public ::testing::Test {
protected:
    // A run given --resources works on the same singletons as this test, so a stale root or store
    // from an earlier test must go first. The sink that discards messages keeps expected chart
    // errors out of the test log.
    void SetUp() override {
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::resetInstance();
        engine::setLogSink([](std::string_view, std::string_view) {});
    }
    void TearDown() override {
        engine::FileUtils::resetInstance();
        engine::KeyValueStore::resetInstance();
        engine::setLogSink({});
    }

    // Returns the path of the written file, which the tests hand to the command as its argument.
    std::string chart(const std::string& name, const std::string& text) { return folder_.write(name, text); }

    testsupport::TempFolder folder_;
};

json cell(int degree, int octave, bool sharp, bool sameTime) {
    return {{"degree", degree}, {"octave", octave}, {"sharp", sharp}, {"sameTime", sameTime}};
}

TEST_F(ChartCommandTest, AChartPrintsAsOneJsonObjectWithItsFieldsInOrder) {
    // In this text "|" separates events and "/" separates the main part from the assist part. "5-"
    // is degree 5 one octave down, and "&" ties the 5 to the 3 before it.
    const std::string file = chart("tune.txt", "[name<Little Tune>,interval<90>,speed<1.2>]\n12/5-|3&5/0");
    const SimRun run = runSim({"chart", file});

    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    const std::string& line = run.lines[0];
    // A search that may match only at position 0 is a prefix test. It has to look at the raw text,
    // because the parsed json type sorts its keys and would hide a change of field order.
    EXPECT_EQ(line.rfind("{\"file\":\"" + file +
                             "\",\"name\":\"Little Tune\",\"interval\":90,"
                             "\"speed\":1.2,\"error\":null,\"events\":[",
                         0),
              0u)
        << line;
    // "3&5" gives two cells but a meanNumber of 1, since the second cell sounds with the first. A
    // "0" still gives a cell of degree 0 and counts as 1 in assistNumber.
    const json expectedEvents = {
        {{"mean", {cell(1, 0, false, false), cell(2, 0, false, false)}},
         {"assist", {cell(5, -1, false, false)}},
         {"meanNumber", 2},
         {"assistNumber", 1}},
        {{"mean", {cell(3, 0, false, false), cell(5, 0, false, true)}},
         {"assist", {cell(0, 0, false, false)}},
         {"meanNumber", 1},
         {"assistNumber", 1}},
    };
    EXPECT_EQ(json::parse(line)["events"], expectedEvents);
}

TEST_F(ChartCommandTest, TheParseTypeLeavesTheUnreadFieldsAtTheirStartingValues) {
    // The same chart is read three ways: "all" fills everything, "basic" leaves the two events
    // out, and "rhythm" reads the events but leaves name, interval and speed at "", 0 and 0.0.
    const std::string file = chart("tune.txt", "[name<Tune>,interval<90>,speed<1.5>]1/0|2/0");
    const struct {
        const char* type;
        const char* name;
        int interval;
        double speed;
        std::size_t events;
    } cases[] = {{"all", "Tune", 90, 1.5, 2}, {"basic", "Tune", 90, 1.5, 0}, {"rhythm", "", 0, 0.0, 2}};
    for (const auto& c : cases) {
        const SimRun run = runSim({"chart", file, "--type", c.type});
        ASSERT_EQ(run.status, 0) << c.type << run.err;
        const json parsed = json::parse(run.lines.at(0));
        EXPECT_EQ(parsed["name"], c.name) << c.type;
        EXPECT_EQ(parsed["interval"], c.interval) << c.type;
        EXPECT_EQ(parsed["speed"], c.speed) << c.type;
        EXPECT_EQ(parsed["events"].size(), c.events) << c.type;
        // The lint field belongs to runs with --lint, so no parse type may bring it in.
        EXPECT_FALSE(parsed.contains("lint")) << c.type;
    }
}

TEST_F(ChartCommandTest, AContentErrorFailsTheRunButEveryFileIsStillPrinted) {
    // The second event, "5", lacks the "/". Events are numbered from 0, so the message calls it
    // event 1.
    const std::string broken = chart("broken.txt", "[name<Broken>,interval<60>,speed<1>]1/0|5");
    const std::string good = chart("good.txt", "[name<Good>,interval<60>,speed<1>]1/0");
    const std::string missing = folder_.file("missing.txt");
    // The good chart stands last, so its line proves that neither the content error nor the
    // missing file ends the loop.
    const SimRun run = runSim({"chart", broken, missing, good});

    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 3u);
    const json first = json::parse(run.lines[0]);
    EXPECT_EQ(first["error"], "event 1 \"5\" has no assist part after \"/\"");
    EXPECT_EQ(first["name"], "Broken");
    // The header survives the error, but the events are dropped as a whole, including event 0,
    // which was well formed.
    EXPECT_TRUE(first["events"].empty());
    EXPECT_EQ(json::parse(run.lines[1])["error"], "cannot find the file");
    EXPECT_TRUE(json::parse(run.lines[2])["error"].is_null());
}

TEST_F(ChartCommandTest, LintAddsTheWarningsAndTheSummary) {
    // Two warnings are due, for the missing name and for 3#, which has no recording. The three
    // notes are 1, 5 and 2, without the rest and the unrecorded 3#. Four events at 120 a minute
    // last 4 * 60 / 120 = 2 seconds.
    const std::string file = chart("tune.txt", "[interval<120>,speed<1>]3#/0|1&5/0|0/0|2/0");
    const SimRun run = runSim({"chart", "--lint", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const json parsed = json::parse(run.lines.at(0));
    EXPECT_EQ(parsed["lint"].size(), 2u) << parsed["lint"];
    EXPECT_EQ(parsed["notes"], 3);
    EXPECT_EQ(parsed["seconds"], 2.0);
}

TEST_F(ChartCommandTest, BadArgumentsAreRefusedWithAReason) {
    const std::string file = chart("tune.txt", "[name<Tune>,interval<90>,speed<1.5>]1/0");
    // The rows are no file at all, an option without its value, an unknown value and an unknown
    // option.
    const std::vector<std::vector<std::string>> cases = {
        {"chart"}, {"chart", file, "--type"}, {"chart", file, "--type", "both"}, {"chart", file, "--fast"}};
    for (const auto& argv : cases) {
        const SimRun run = runSim(argv);
        EXPECT_EQ(run.status, 2) << argv.back();
        // A refused command line must print nothing on standard output, even where a readable
        // chart was also named.
        EXPECT_TRUE(run.lines.empty()) << argv.back();
        EXPECT_NE(run.err.find("tessavo-sim chart:"), std::string::npos) << argv.back();
    }
}

TEST_F(ChartCommandTest, BareNamesAreFoundInTheChartFolder) {
    const SimRun run = runSim({"chart", "--resources", TESSAVO_RESOURCES, "jasmine.txt", "--type", "basic"});
    EXPECT_EQ(run.status, 0) << run.lines.at(0);
    EXPECT_FALSE(json::parse(run.lines.at(0))["name"].get<std::string>().empty());
}

TEST_F(ChartCommandTest, APathRelativeToTheWorkingFolderIsReadAsAPathBeforeTheSearchFolders) {
    // A chart of the same name ships in the search folders; the path wins.
    const std::string file = chart("jasmine.txt", "[name<Mine>,interval<60>,speed<1>]1/0");
    const std::string relative = std::filesystem::relative(file, std::filesystem::current_path()).string();
    // A leading dot shows that the path climbs out of the working folder, so it cannot pass for a
    // bare file name.
    ASSERT_EQ(relative.front(), '.') << relative;
    const SimRun run = runSim({"chart", "--resources", TESSAVO_RESOURCES, relative, "--type", "basic"});
    EXPECT_EQ(run.status, 0) << run.lines.at(0);
    // The name inside the chart tells which of the two files was read.
    EXPECT_EQ(json::parse(run.lines.at(0))["name"], "Mine");
}

// Every chart the game ships, and the click melody.
std::vector<std::string> shippedCharts() {
    std::vector<std::string> names;
    for (const LevelData& row : levelTable()) names.push_back(row.chartFile);
    // The click melody is added by hand, after the charts named by the level table.
    names.push_back("button_click_effect.txt");
    return names;
}

class ShippedChartLintTest : public ChartCommandTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedChartLintTest, ParsesWithoutErrorOrWarning) {
    // The full path makes --resources unnecessary here.
    const std::string file = std::string(TESSAVO_RESOURCES) + "/res/txt/" + GetParam();
    const SimRun run = runSim({"chart", "--lint", file});
    ASSERT_EQ(run.lines.size(), 1u) << run.err;
    const json parsed = json::parse(run.lines[0]);
    EXPECT_EQ(run.status, 0) << parsed["error"];
    EXPECT_TRUE(parsed["error"].is_null()) << parsed["error"];
    EXPECT_EQ(parsed["lint"], json::array()) << parsed["lint"];
    EXPECT_FALSE(parsed["events"].empty());
    // The length limits are for songs, so the click melody is left out, as is a chart whose
    // seconds field is not a number.
    if (GetParam() != "button_click_effect.txt" && parsed["seconds"].is_number()) {
        // With the 2 seconds added, a chart passes when its own length lies between 58 and 148
        // seconds.
        const double playSeconds = parsed["seconds"].get<double>() + 2.0;
        EXPECT_GE(playSeconds, 60.0);
        EXPECT_LE(playSeconds, 150.0);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique. The extension is cut at the first dot and other characters become "_", so two charts
// that differ only there would clash.
std::string testNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param.substr(0, info.param.find('.'))) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryShippedChart, ShippedChartLintTest, ::testing::ValuesIn(shippedCharts()), testNameOf);

} // namespace
