/*
 * Checks when leaveComposeTableUnread points XCOMPOSEFILE at an empty file, and the rule by which
 * sdlPicksWayland foresees SDL's choice of driver. The first works on the process environment, so
 * the fixture saves and restores that variable; the second takes its inputs as arguments and needs
 * no fixture.
 */
#include "platform/desktop/ComposeTable.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using testsupport::ScopedEnv;

// Puts XCOMPOSEFILE back as it was, for the tests after.
class ComposeTableTest : public testing::Test {
protected:
    void SetUp() override {
        // The text is copied because a later setenv may invalidate getenv's pointer. An empty
        // optional means unset, which differs from set to an empty string.
        if (const char* value = std::getenv("XCOMPOSEFILE")) saved_ = value;
    }
    void TearDown() override {
        if (saved_) {
            setenv("XCOMPOSEFILE", saved_->c_str(), 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
    }

private:
    std::optional<std::string> saved_;
};

#ifdef __linux__
TEST_F(ComposeTableTest, PointsTheInputMethodAtAnEmptyTable) {
    for (const char* driver : {"x11", "offscreen"}) {
        SCOPED_TRACE(driver);
        ScopedEnv video("SDL_VIDEODRIVER", driver);
        // The first pass sets the variable, and the second would otherwise take that value for the
        // player's own.
        unsetenv("XCOMPOSEFILE");
        desktop::leaveComposeTableUnread();
        ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
        EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
    }
}

TEST_F(ComposeTableTest, KeepsATableThePlayerChose) {
    ScopedEnv video("SDL_VIDEODRIVER", "x11");
    setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
    desktop::leaveComposeTableUnread();
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/player/.XCompose");
}

TEST_F(ComposeTableTest, LeavesTheTableAloneUnderWayland) {
    ScopedEnv video("SDL_VIDEODRIVER", "wayland");
    unsetenv("XCOMPOSEFILE");
    desktop::leaveComposeTableUnread();
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
}
#endif

TEST(SdlPicksWaylandTest, FollowsTheFirstDriverAskedForElseXWhereThereIsAnXDisplay) {
    struct Case {
        const char* drivers;
        const char* display;
        bool wayland;
    };
    // The first name in the list decides, so "x11,wayland" is false even with no display. Case is
    // ignored, but the whole name must match, so "waylandx" is false. An empty list falls back to
    // the display: ":0" means X, none means Wayland.
    for (const Case& c : {Case{"", ":0", false}, Case{"", "", true}, Case{"wayland", ":0", true},
                          Case{"Wayland", "", true}, Case{"wayland,x11", ":0", true}, Case{"x11,wayland", "", false},
                          Case{"x11", ":0", false}, Case{"offscreen", "", false}, Case{"waylandx", "", false}}) {
        EXPECT_EQ(desktop::sdlPicksWayland(c.drivers, c.display), c.wayland)
            << "SDL_VIDEODRIVER='" << c.drivers << "' DISPLAY='" << c.display << "'";
    }
}

} // namespace
