/*
 * Parses argument lists and compares the resulting options or error text, then checks what the
 * help and version printers write into a string stream. Accepted and refused command lines sit in
 * separate parameterized tables, because a refused one yields no options to compare. The help test
 * overrides an environment variable for its own duration, since the printed store path depends on
 * it.
 */
#include "platform/desktop/DesktopOptions.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using desktop::DesktopOptions;
using desktop::parseDesktopOptions;

// The arguments leave out the program's name, so an empty list stands for a plain start.
struct OptionsCase {
    std::vector<std::string> args;
    bool fullscreen;
    bool help;
    bool version;
    // Arguments that are accepted without effect, in the order they were given.
    std::vector<std::string> ignored;
};

class DesktopOptionsCases : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(DesktopOptionsCases, TheCommandLineTurnsIntoTheseOptions) {
    const OptionsCase& c = GetParam();
    std::string error;
    const auto options = parseDesktopOptions(c.args, error);
    // This has to stop the test on failure, because the checks below dereference the options.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->fullscreen, c.fullscreen);
    EXPECT_EQ(options->help, c.help);
    EXPECT_EQ(options->version, c.version);
    EXPECT_EQ(options->ignored, c.ignored);
}

// Of --fullscreen and --windowed the later one wins, so the pair gives false in one order and true
// in the other. --version does not end the parsing: a --fullscreen after it still counts. A lone
// "-" is ignored, not refused as an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Rows, DesktopOptionsCases,
    ::testing::Values(OptionsCase{{}, false, false, false, {}}, OptionsCase{{"--fullscreen"}, true, false, false, {}},
                      OptionsCase{{"--windowed"}, false, false, false, {}},
                      OptionsCase{{"--fullscreen", "--windowed"}, false, false, false, {}},
                      OptionsCase{{"--windowed", "--fullscreen"}, true, false, false, {}},
                      OptionsCase{{"--version", "--fullscreen"}, true, false, true, {}},
                      OptionsCase{{"--help"}, false, true, false, {}}, OptionsCase{{"-h"}, false, true, false, {}},
                      OptionsCase{{"--version"}, false, false, true, {}},
                      // A desktop launcher's %U: files or URLs the game does not open.
                      OptionsCase{{"file:///tmp/song.txt", "-"}, false, false, false, {"file:///tmp/song.txt", "-"}}));

struct BadCase {
    std::vector<std::string> args;
    // Only a part of the message is compared, so its wording may change as long as it still names
    // the argument.
    std::string errorMentions;
};

class DesktopOptionsErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(DesktopOptionsErrors, AMistakeIsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(parseDesktopOptions(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// The last row puts the bad argument second, so a valid one before it must not hide the mistake.
INSTANTIATE_TEST_SUITE_P(Rows, DesktopOptionsErrors,
                         ::testing::Values(BadCase{{"--full-screen"}, "--full-screen"},
                                           BadCase{{"--test-scene", "card"}, "--test-scene"},
                                           BadCase{{"--windowed", "-x"}, "'-x'"}));

TEST(DesktopOptionsTest, HelpShowsTheProgressStoreThisPlayerWouldUse) {
    // The space in the folder shows that the path is printed as it stands, without quotes or
    // escapes.
    const testsupport::ScopedEnv data("XDG_DATA_HOME", "/srv/player data");
    std::ostringstream out;
    desktop::printDesktopHelp(out);
    EXPECT_NE(out.str().find("/srv/player data/tessavo/progress.sqlite\n"), std::string::npos) << out.str();
    for (const char* option : {"--windowed", "--fullscreen", "--help", "--version"}) {
        EXPECT_NE(out.str().find(option), std::string::npos) << option;
    }
}

TEST(DesktopOptionsTest, VersionIsOneLineOfNameAndNumber) {
    std::ostringstream out;
    desktop::printDesktopVersion(out);
    EXPECT_EQ(out.str(), std::string("tessavo ") + TESSAVO_VERSION + "\n");
}

} // namespace
