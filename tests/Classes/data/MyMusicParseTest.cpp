/*
 * Parses short charts and compares the outcome with expected values or with a compact text form of
 * the events. A chart is an info section in brackets followed by a rhythm, in which "|" divides
 * events and "/" divides the main part from the accompaniment. Tests run either a whole parse,
 * limited by its ParseType, or one parsing step called directly. The fixture records what is
 * logged, so a test can also check that a failure is reported once and a good chart stays silent.
 */
#include "data/MyMusicParse.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using ParseType = MyMusicParse::ParseType;

// Giving the parser a copy constructor would stop this test from compiling.
static_assert(!std::is_copy_constructible_v<MyMusicParse>);

// "&" for same-time, the degree, the octave mark, "#"; cells joined by " ".
std::string describeCells(const std::vector<SoundCell>& cells) {
    std::string text;
    for (const SoundCell& cell : cells) {
        const PianoKeySound pitch = cell.getKeySound();
        if (!text.empty()) text += ' ';
        if (cell.getIsSameTime()) text += '&';
        text += std::to_string(pitch.degree);
        // Indexed by octave + 2: octave -1 gives marks[1], "-", and octave 1 gives marks[3], ",".
        // Octave 0 has an empty mark, so a plain degree stands alone.
        const char* marks[] = {"=", "-", "", ",", ";"};
        // The range test keeps the index within the five marks; an octave outside -2 to 2 shows as
        // "?" instead of reading past the array.
        text += pitch.octave >= -2 && pitch.octave <= 2 ? marks[pitch.octave + 2] : "?";
        if (pitch.isSharp) text += '#';
    }
    return text;
}

// "mean/assist (meanNumber,assistNumber)", events joined by " | ".
std::string describe(const std::vector<SoundOrganization>& events) {
    std::string text;
    for (const SoundOrganization& event : events) {
        if (!text.empty()) text += " | ";
        text += describeCells(event.getMeanSoundCells()) + "/" + describeCells(event.getAssistSoundCells()) + " (" +
                std::to_string(event.getMeanSoundNumber()) + "," + std::to_string(event.getAssistSoundNumber()) + ")";
    }
    return text;
}

std::string rhythmOf(const std::string& rhythm) {
    // The empty "[]" is needed because even RhythmOnly looks for the brackets and fails with an
    // error when they are missing.
    const MyMusicParse parser("[]" + rhythm, ParseType::RhythmOnly);
    // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and would not
    // compile in a function that returns a string.
    EXPECT_FALSE(parser.hasError()) << parser.getError();
    return describe(parser.getSoundOrganization());
}

// Collects the log lines of one test.
class MyMusicParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown has to replace it before the fixture and its
        // lines_ are destroyed.
        engine::setLogSink([this](std::string_view tag, std::string_view text) {
            // The views are copied into a string because the text behind them may be gone once the
            // call returns.
            lines_.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    void TearDown() override { engine::setLogSink({}); }

    std::vector<std::string> lines_;
};

// In the third event "4,#" is degree 4, one octave up and sharp, and "&5-" sounds together with
// the "1-" before it. That makes the accompaniment two cells but one moment, hence (1,1) in the
// expected text.
const char kWorkedExample[] = "[name<Little Tune>,interval<90>,speed<1.2>]\n12/5-|3&5/0|4,#/1-&5-|0/0";

TEST_F(MyMusicParseTest, AFreshParserHoldsNothing) {
    const MyMusicParse parser;
    EXPECT_TRUE(parser.getSoundOrganization().empty());
    EXPECT_EQ(parser.getInterval(), 0);
    EXPECT_EQ(parser.getMusicName(), "");
    EXPECT_EQ(parser.getSpeed(), 0.0f);
    EXPECT_FALSE(parser.hasError());
}

TEST_F(MyMusicParseTest, TheWorkedExampleGivesItsInfoAndFourEvents) {
    const MyMusicParse parser(kWorkedExample, ParseType::All);
    EXPECT_FALSE(parser.hasError()) << parser.getError();
    EXPECT_EQ(parser.getMusicName(), "Little Tune");
    EXPECT_EQ(parser.getInterval(), 90);
    EXPECT_FLOAT_EQ(parser.getSpeed(), 1.2f);

    const std::vector<SoundOrganization> events = parser.getSoundOrganization();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(describe(events), "1 2/5- (2,1) | 3 &5/0 (1,1) | 4,#/1- &5- (1,1) | 0/0 (1,1)");
    EXPECT_FALSE(events[0].getHaveSameTime());
    EXPECT_TRUE(events[1].getHaveSameTime());
    EXPECT_FALSE(events[2].isEmpty());
    // "0/0" is still an event with a place in the list; it counts as empty because its main part
    // holds just a rest, degree 0.
    EXPECT_TRUE(events[3].isEmpty());
    EXPECT_EQ(events[2].getMeanSoundCells()[0].getKeySound(), PianoKeySound(4, 1, true));
    EXPECT_TRUE(lines_.empty());
}

TEST_F(MyMusicParseTest, EachParseTypeFillsOnlyItsPart) {
    const MyMusicParse basic(kWorkedExample, ParseType::BasicInfoOnly);
    EXPECT_EQ(basic.getMusicName(), "Little Tune");
    EXPECT_EQ(basic.getInterval(), 90);
    EXPECT_TRUE(basic.getSoundOrganization().empty());

    const MyMusicParse rhythm(kWorkedExample, ParseType::RhythmOnly);
    EXPECT_EQ(rhythm.getMusicName(), "");
    EXPECT_EQ(rhythm.getInterval(), 0);
    EXPECT_EQ(rhythm.getSpeed(), 0.0f);
    EXPECT_EQ(rhythm.getSoundOrganization().size(), 4u);
    EXPECT_FALSE(rhythm.hasError()) << "an interval is only checked where it is read";

    MyMusicParse reused;
    // A default parser given its text through parse must end with the same events as one given it
    // in the constructor.
    reused.parse(kWorkedExample, ParseType::All);
    EXPECT_EQ(reused.getSoundOrganization(), MyMusicParse(kWorkedExample, ParseType::All).getSoundOrganization());
}

TEST_F(MyMusicParseTest, RhythmEdgeCasesFollowTheCellRules) {
    // A digit starts a cell and the marks after it change that cell; of several octave marks the
    // last one wins, so "1,;-" becomes "1-". A leading "&" or "\r" leaves a rest in front: "&1"
    // counts one moment and "\r1" two. A trailing "&" has no digit to join and is dropped. Doubled
    // "/" or "|" act as one, and a third part, such as the 7 in "1/0/7", is ignored.
    const struct {
        const char* rhythm;
        const char* events;
    } cases[] = {
        {"1/0|", "1/0 (1,1)"},
        {"1 / 0 |", "1/0 (1,1)"},
        {"<1/0>|", "1/0 (1,1)"},
        {"\n1\n/ 0\n|\n2/0\n", "1/0 (1,1) | 2/0 (1,1)"},
        {"1/0||2/0", "1/0 (1,1) | 2/0 (1,1)"},
        {"1/0|||", "1/0 (1,1)"},
        {"1,;-/0", "1-/0 (1,1)"},
        {"5=/1;", "5=/1; (1,1)"},
        {"&1/0", "0 &1/0 (1,1)"},
        {"\r1/0", "0 1/0 (2,1)"},
        {"1\r/0", "1/0 (1,1)"},
        {"13&/0", "1 3/0 (2,1)"},
        {"/1", "/1 (0,1)"},
        {"1/0/7", "1/0 (1,1)"},
        {"1//0|2/0//7", "1/0 (1,1) | 2/0 (1,1)"},
        {"3#/7#", "3#/7# (1,1)"},
        {"9/8", "9/8 (1,1)"},
        {"1x2\t/0", "1 2/0 (2,1)"},
        {"1&2&3&4/1-&5-", "1 &2 &3 &4/1- &5- (1,1)"},
        {"12345/0", "1 2 3 4 5/0 (5,1)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rhythmOf(c.rhythm), c.events) << "rhythm \"" << c.rhythm << "\"";
    }
}

TEST_F(MyMusicParseTest, BasicInfoEdgeCasesFollowTheKeyRules) {
    // A value runs from its "<" to the next ">", so the unclosed name swallows ",interval<60"
    // while the interval is still found. A repeated key keeps the later value. Signs are skipped,
    // so "-5" reads as 5; "90.9" is cut to 90 and "1.2.3" is read as far as 1.2. 99999999999 does
    // not fit a 32-bit int and gives 0, the same as a missing value.
    const struct {
        const char* section;
        const char* name;
        int interval;
        float speed;
    } cases[] = {
        {"[name<Little Tune>,interval<90>,speed<1.2>]", "Little Tune", 90, 1.2f},
        {"[name<Song, Part Two>,interval<60>,speed<1>]", "Song, Part Two", 60, 1.0f},
        {"[name<x>,interval<90.9>,speed<>]", "x", 90, 0.0f},
        {"[name<x>,interval<60>,speed<1.2.3>]", "x", 60, 1.2f},
        {"[name<x>,interval<60>,speed<.5>]", "x", 60, 0.5f},
        {"[name<x>,interval<-5>,speed<-2>]", "x", 5, 2.0f},
        {"[name<x>,interval<60>,interval<70>]", "x", 70, 0.0f},
        {"[speed<2>,interval<60>,name<Last>]", "Last", 60, 2.0f},
        {"[interval<60>]", "", 60, 0.0f},
        {"[name<>,interval<60>]", "", 60, 0.0f},
        {"[name<Rename>,other<9>,interval<60>]", "Rename", 60, 0.0f},
        {"[name<Open,interval<60>]", "Open,interval<60", 60, 0.0f},
        {"[ name < Spaced > , interval < 60 > , speed < 0.75 > ]", " Spaced ", 60, 0.75f},
        {"[name<x>,interval<99999999999>]", "x", 0, 0.0f},
    };
    for (const auto& c : cases) {
        MyMusicParse parser;
        // Calling this step directly lets a case look at an interval of 0, which a whole parse
        // reports as an error.
        parser.parseBasicInfo(c.section);
        EXPECT_EQ(parser.getMusicName(), c.name) << c.section;
        EXPECT_EQ(parser.getInterval(), c.interval) << c.section;
        EXPECT_FLOAT_EQ(parser.getSpeed(), c.speed) << c.section;
    }
}

TEST_F(MyMusicParseTest, GetNumberCollectsTheFirstRunOfDigitsAndPoints) {
    // start is the index where the search begins: from 2 in "12ab34" the letters are skipped and
    // "34" is found. A start at or past the end gives an empty string. The form of the number is
    // not checked here, so "2.5.1" and even a lone "." come back whole.
    const struct {
        const char* text;
        unsigned start;
        const char* number;
    } cases[] = {
        {"<120>", 0, "120"}, {"<1.25>", 0, "1.25"}, {":2.5.1", 0, "2.5.1"}, {"-5", 0, "5"}, {"<>", 0, ""},
        {"", 0, ""},         {"12ab34", 2, "34"},   {"12", 2, ""},          {"12", 9, ""},  {"a.b", 0, "."},
    };
    MyMusicParse parser;
    for (const auto& c : cases) {
        EXPECT_EQ(parser.getNumber(c.text, c.start), c.number) << c.text << " from " << c.start;
    }
}

TEST_F(MyMusicParseTest, MalformedChartsReportWhatAndWhereAndLeaveNoEvents) {
    const std::string info = "[name<Tune>,interval<60>,speed<1>]";
    // Events are numbered from 0 in the messages, so the "5" in "1/0|5|2/0" is event 1, and a
    // carriage return is shown as a visible "\r". A "]" ahead of the "[" does not close it. Keys
    // are case-sensitive: "Interval" leaves the interval at 0, which is an error for All and
    // BasicInfoOnly alike.
    const struct {
        std::string text;
        ParseType type;
        const char* error;
    } cases[] = {
        {"", ParseType::All, "no \"[\""},
        {"1/0|2/0", ParseType::RhythmOnly, "no \"[\""},
        {"[name<Tune>,interval<60>1/0", ParseType::All, "no \"]\""},
        {"]1/0[name<Tune>]", ParseType::RhythmOnly, "no \"]\""},
        {info + "1/0|5|2/0", ParseType::All, "event 1 \"5\" has no assist part"},
        {info + "5/", ParseType::RhythmOnly, "event 0 \"5/\" has no assist part"},
        {info + "1/0|2/0|3-\r", ParseType::All, "event 2 \"3-\\r\" has no assist part"},
        {info + "|1/0", ParseType::All, "begins with \"|\""},
        {info + "\n <>\n", ParseType::All, "holds no events"},
        {info, ParseType::RhythmOnly, "holds no events"},
        {"[name<Tune>,speed<1>]1/0", ParseType::All, "interval is 0"},
        {"[name<Tune>,Interval<60>]1/0", ParseType::BasicInfoOnly, "interval is 0"},
        {"[name<Tune>,interval<0>]1/0", ParseType::All, "interval is 0"},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so lines of an earlier case would spoil the count of one
        // below.
        lines_.clear();
        const MyMusicParse parser(c.text, c.type);
        EXPECT_TRUE(parser.hasError()) << c.text;
        EXPECT_NE(parser.getError().find(c.error), std::string::npos) << c.text << " gave: " << parser.getError();
        EXPECT_TRUE(parser.getSoundOrganization().empty()) << c.text;
        // ASSERT, because lines_[0] may be read only when a line was logged.
        ASSERT_EQ(lines_.size(), 1u) << c.text;
        EXPECT_EQ(lines_[0], "chart: " + parser.getError());
    }
}

// A rhythm of `events` one-cell events, "1/0|1/0|...".
std::string rhythmOf(std::size_t events) {
    std::string rhythm;
    // An event takes four characters with its "|", and the first one three, so this covers the
    // whole string without regrowth.
    rhythm.reserve(events * 4);
    for (std::size_t i = 0; i < events; ++i) rhythm += i ? "|1/0" : "1/0";
    return rhythm;
}

TEST_F(MyMusicParseTest, ChartsBeyondTheLimitsAreRefusedBeforeTheirEventsAreBuilt) {
    const std::string info = "[name<Huge>,interval<60>,speed<1>]";
    const std::size_t maxEvents = MyMusicParse::kMaxEvents;
    // 20000 events pass and 20001 fail, so the limit itself is allowed. The chart of 20001 events
    // is about 80 KB, far below the byte limit, so the event count must be what stops it. In the
    // byte cases the padding is spaces around a single event, so there the size alone is the
    // reason. BasicInfoOnly applies neither limit.
    const struct {
        std::string text;
        ParseType type;
        const char* error; // "" when the chart plays
    } cases[] = {
        {info + rhythmOf(maxEvents), ParseType::All, ""},
        {info + rhythmOf(maxEvents + 1), ParseType::All, "has 20001 events; at most 20000"},
        {info + rhythmOf(maxEvents + 1), ParseType::RhythmOnly, "has 20001 events; at most 20000"},
        {info + rhythmOf(maxEvents + 1), ParseType::BasicInfoOnly, ""},
        {info + "1/0" + std::string(MyMusicParse::kMaxChartBytes, ' '), ParseType::All, "bytes; at most 1048576"},
        {info + "1/0" + std::string(MyMusicParse::kMaxChartBytes, ' '), ParseType::BasicInfoOnly, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + " bytes, type " + std::to_string(static_cast<int>(c.type)));
        lines_.clear();
        const MyMusicParse parser(c.text, c.type);
        if (*c.error) {
            EXPECT_NE(parser.getError().find(c.error), std::string::npos) << parser.getError();
            EXPECT_TRUE(parser.getSoundOrganization().empty());
            EXPECT_EQ(lines_.size(), 1u);
        } else {
            EXPECT_FALSE(parser.hasError()) << parser.getError();
            // No RhythmOnly case gets here; that type would leave the name empty and fail this
            // check.
            EXPECT_EQ(parser.getMusicName(), "Huge");
        }
    }
}

TEST_F(MyMusicParseTest, AnEventErrorKeepsTheBasicInfoButDropsEveryEvent) {
    // The first two events are complete when the "7" without a "/" fails, and they must be dropped
    // too, so that no caller plays half a chart.
    const MyMusicParse parser("[name<Tune>,interval<60>,speed<1>]1/0|2/0|7", ParseType::All);
    EXPECT_TRUE(parser.hasError());
    EXPECT_EQ(parser.getMusicName(), "Tune");
    EXPECT_EQ(parser.getInterval(), 60);
    EXPECT_TRUE(parser.getSoundOrganization().empty());
}

TEST_F(MyMusicParseTest, ParseRhythmAppendsToTheEventsAlreadyParsed) {
    MyMusicParse parser("[]1/0", ParseType::RhythmOnly);
    // parseRhythm takes the rhythm without brackets and adds to the one event already held, giving
    // three.
    parser.parseRhythm("2/0|3/0");
    EXPECT_EQ(describe(parser.getSoundOrganization()), "1/0 (1,1) | 2/0 (1,1) | 3/0 (1,1)");
}

TEST_F(MyMusicParseTest, ParseSoundOrganizationReadsAMissingAssistPartAsEmpty) {
    MyMusicParse parser;
    // Called directly, this step accepts a part without "/" and counts 0 for the accompaniment;
    // the error for a missing part is raised in a whole parse.
    EXPECT_EQ(describe({parser.parseSoundOrganization("5")}), "5/ (1,0)");
    EXPECT_EQ(describe({parser.parseSoundOrganization("")}), "/ (0,0)");
    EXPECT_TRUE(parser.parseSoundCell("").empty());
}

} // namespace
