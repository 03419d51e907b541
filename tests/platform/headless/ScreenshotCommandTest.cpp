/*
 * Passes malformed screenshot command lines to sim::runSim and expects status 2 with a message
 * naming the problem. Each row differs from a usable command in one respect, so the message can be
 * traced to that fault.
 */
#include "headless/SimCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::string> argv;
    const char* message;
};

TEST(ScreenshotCommandTest, BadOptionsAreRefusedWithUsageStatusBeforeAnyWindowOpens) {
    const Case cases[] = {
        {"no scene", {"screenshot", "--out", "x.png"}, "needs --scene-test NAME and --out FILE.png"},
        {"no output", {"screenshot", "--scene-test", "all"}, "needs --scene-test NAME and --out FILE.png"},
        {"zero frames", {"screenshot", "--scene-test", "all", "--frames", "0", "--out", "x.png"}, "--frames"},
        {"frames not a number", {"screenshot", "--scene-test", "all", "--frames", "2x", "--out", "x.png"}, "--frames"},
        {"unknown option", {"screenshot", "--scene-test", "all", "--out", "x.png", "--zoom"}, "\"--zoom\""},
        {"unknown scene", {"screenshot", "--scene-test", "nope", "--out", "x.png"}, "there are: all, card"},
    };
    for (const Case& c : cases) {
        // Fresh streams for each row keep one row's message from satisfying the next.
        std::ostringstream out, err;
        // In the "2x" row the leading digit must not be enough for the value to count as 2.
        EXPECT_EQ(sim::runSim(c.argv, out, err), 2) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
    }
}

} // namespace
