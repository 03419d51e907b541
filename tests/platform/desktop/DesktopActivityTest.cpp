#include "platform/desktop/DesktopActivity.h"

#include "engine/app/QuitRequest.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"
#include "services/JniManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using desktop::DesktopActivity;
using engine::JavaMethodRef;

class DesktopActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::JavaBridgeHost::resetInstance();
        auto owned = std::make_unique<DesktopActivity>(&quit);
        // Ownership moves to the host on the next line, so this plain pointer is valid only until
        // the bridge is replaced or the host is reset.
        activity = owned.get();
        engine::JavaBridgeHost::getInstance().setBridge(std::move(owned));
        engine::setLogSink([this](std::string_view tag, std::string_view text) {
            // Lines under other tags are dropped, so the exact comparisons below see just what the
            // activity says.
            if (tag == "desktop") lines.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture and must be gone before the fixture is.
        engine::setLogSink({});
        engine::JavaBridgeHost::resetInstance();
    }

    engine::QuitRequest quit;
    DesktopActivity* activity = nullptr;
    std::vector<std::string> lines;
};

struct StandInCase {
    const char* name;
    std::function<void(JniManager&)> operation;
    std::string expectedLine;
};

TEST_F(DesktopActivityTest, EachMissingServiceTellsThePlayerWhatTheyGetInstead) {
    const StandInCase cases[] = {
        {"leaderboard", [](JniManager& m) { m.showLeaderboard(); }, "Leaderboard: not available on desktop"},
        {"pause ad", [](JniManager& m) { m.showAdsInPause(); }, "Advertisement: none on desktop (pause menu)"},
        {"level select ad", [](JniManager& m) { m.showAdsInLevelSelect(); },
         "Advertisement: none on desktop (song selection)"},
        {"rate", [](JniManager& m) { m.showRate(); }, "Rate this game: no store page on desktop"},
        {"more games", [](JniManager& m) { m.showMoreGame(); }, "More games: no store page on desktop"},
    };
    for (const StandInCase& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        JniManager manager;
        c.operation(manager);
        EXPECT_EQ(lines, std::vector<std::string>{c.expectedLine});
    }
    EXPECT_FALSE(quit.isPosted());
    EXPECT_FALSE(activity->getCommittedScore().has_value());
}

TEST_F(DesktopActivityTest, BackOnTheHomeScenePostsAQuitRequestToTheLoop) {
    JniManager().commitScore(10);
    // A committed score alone must not quit, so the request seen below comes from backClick.
    EXPECT_FALSE(quit.isPosted());

    JniManager().backClick();

    EXPECT_TRUE(quit.isPosted());
}

TEST_F(DesktopActivityTest, TheLastCommittedTotalIsKeptEvenWhenItIsZero) {
    EXPECT_FALSE(activity->getCommittedScore().has_value());

    JniManager().commitScore(1875);
    // An empty optional never equals a number, so this also proves that a score is held. The later
    // 0 is thus told apart from no score at all.
    EXPECT_EQ(activity->getCommittedScore(), 1875);
    JniManager().commitScore(0);
    EXPECT_EQ(activity->getCommittedScore(), 0);
    EXPECT_EQ(lines.back(), "Leaderboard: total 0 kept on desktop");
}

TEST_F(DesktopActivityTest, OnlyTheGamesMethodsWithTheirOwnSignaturesAreFound) {
    // Look-ups need no quit request, so null will do. A right name with the wrong signature must
    // give None, as must a name the game does not use.
    DesktopActivity bare(nullptr);

    EXPECT_NE(bare.findMethod("backClick", "()V"), JavaMethodRef::None);
    EXPECT_NE(bare.findMethod("commitScore", "(I)V"), JavaMethodRef::None);
    EXPECT_EQ(bare.findMethod("commitScore", "()V"), JavaMethodRef::None);
    EXPECT_EQ(bare.findMethod("showRate", "(I)V"), JavaMethodRef::None);
    EXPECT_EQ(bare.findMethod("exitGame", "()V"), JavaMethodRef::None);
}

TEST_F(DesktopActivityTest, BackWithoutAQuitRequestDoesNothing) {
    // This replaces the fixture's bridge, so activity must not be used from here on. With no
    // request to post to, the call has to return without touching the null pointer.
    engine::JavaBridgeHost::getInstance().setBridge(std::make_unique<DesktopActivity>(nullptr));

    JniManager().backClick();

    EXPECT_FALSE(quit.isPosted());
}

} // namespace
