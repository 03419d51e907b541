/*
 * Feeds chart text straight to sim::lintChart and checks the warnings, the note count and the
 * length in seconds. No file or command line is involved, so the fixture has only the log sink to
 * silence and restore.
 */
#include "headless/ChartLint.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kInfo = "[name<Tune>,interval<60>,speed<1>]\n";

class ChartLintTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](std::string_view, std::string_view) {});
    }
    void TearDown() override { engine::setLogSink({}); }
};

TEST_F(ChartLintTest, ACleanChartHasNoWarningsAndCountsItsSoundingNotesAndSeconds) {
    const sim::ChartLint lint =
        sim::lintChart("[name<Little Tune>,interval<90>,speed<1.2>]\n12/5-|3&5/0|4,#/1-&5-|0/0\n");
    EXPECT_TRUE(lint.warnings.empty()) << lint.warnings.front();
    // The five are the main part's 1, 2, 3, 5 and 4; the assist cells and the closing rest add
    // nothing.
    EXPECT_EQ(lint.notes, 5);
    ASSERT_TRUE(lint.seconds.has_value());
    // Four events at 90 a minute take 4 * 60 / 90, about 2.67 seconds, the rest included.
    EXPECT_DOUBLE_EQ(*lint.seconds, 4 * 60.0 / 90);
}

TEST_F(ChartLintTest, EachAuthoringMistakeGetsOneWarningThatSaysWhere) {
    const struct {
        std::string text;
        const char* warning;
    } cases[] = {
        {kInfo + "3#/0", "event 0 main part cell 0: 3#.mp3 is not a recorded pitch"},
        {kInfo + "1/0|5/1-&7,#", "event 1 assist part cell 1: 7,#.mp3 is not a recorded pitch"},
        {kInfo + "18/0", "event 0 main part cell 1: 8.mp3"},
        {kInfo + "1/0|9/0", "event 1 main part cell 0: 9.mp3"},
        {kInfo + "1/0|\r\n2/0|\r\n3/0\r\n", "3 carriage return(s)"},
        {kInfo + "&1/0|2/0", "event 0 main part begins with \"&\""},
        {kInfo + "1/0|2/&5", "event 1 assist part begins with \"&\""},
        {kInfo + "1/0|\t2/0", "event 1 main part begins with a stray character"},
        {"[interval<60>,speed<1>]1/0", "the chart has no name"},
        {"[name<Tune>,interval<60>]1/0", "the speed is 0"},
    };
    for (const auto& c : cases) {
        const sim::ChartLint lint = sim::lintChart(c.text);
        // Exactly one warning is allowed, so a mistake must not set off a second rule. In "18/0",
        // for instance, 1 and 8 are separate cells and only cell 1 is reported.
        ASSERT_EQ(lint.warnings.size(), 1u) << c.text;
        EXPECT_NE(lint.warnings[0].find(c.warning), std::string::npos) << lint.warnings[0];
    }
}

TEST_F(ChartLintTest, RestsAndTheLayoutOfTheRhythmAreNotWarnedAbout) {
    const sim::ChartLint lint = sim::lintChart(kInfo + " 0 / 0 |\n<1>/<0>|\n/5-|");
    EXPECT_TRUE(lint.warnings.empty()) << lint.warnings.front();
    // The single note is the 1 in angle brackets; the last event has an empty main part, and its
    // assist cell is not counted.
    EXPECT_EQ(lint.notes, 1);
}

TEST_F(ChartLintTest, AChartWithoutAUsableIntervalHasNoLength) {
    // Length is events times 60 over the interval, so without an interval there is no value, not a
    // zero.
    EXPECT_FALSE(sim::lintChart("[name<Tune>,speed<1>]1/0").seconds.has_value());
    EXPECT_FALSE(sim::lintChart("").seconds.has_value());
}

} // namespace
