// The desktop game as a player starts it (its own process, the off-screen
// video driver): the start-up log a launcher reads.
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Stage {
    std::string name;
    double seconds = 0.0;
};

std::vector<Stage> stagesIn(const std::vector<std::string>& lines) {
    std::vector<Stage> stages;
    for (const std::string& line : lines) {
        if (!line.starts_with("startup: ")) continue;
        std::istringstream fields(line.substr(9));
        Stage stage;
        if (fields >> stage.name >> stage.seconds) stages.push_back(stage);
    }
    return stages;
}

class DesktopGameStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        store_ = new testsupport::TempFolder();
        game_ = new testsupport::GameProcess(TESSAVO_DESKTOP_GAME, {},
                                             {"TESSAVO_STARTUP_LOG=1", "XDG_DATA_HOME=" + store_->path().string()});
        reachedHome_ =
            game_->readUntil([](const std::string& line) { return line.starts_with("startup: home-presented "); }, 60s);
        if (reachedHome_) game_->stop(SIGTERM, 30s);
    }
    static void TearDownTestSuite() {
        delete game_;
        delete store_;
    }

    static testsupport::TempFolder* store_;
    static testsupport::GameProcess* game_;
    static bool reachedHome_;
};

testsupport::TempFolder* DesktopGameStart::store_ = nullptr;
testsupport::GameProcess* DesktopGameStart::game_ = nullptr;
bool DesktopGameStart::reachedHome_ = false;

TEST_F(DesktopGameStart, LogsEachStageInOrderOnOneClockUpToTheFirstFrameThatPresentsHome) {
    ASSERT_TRUE(game_->started());
    ASSERT_TRUE(reachedHome_) << "no home-presented line";
    const std::vector<Stage> stages = stagesIn(game_->lines());
    std::vector<std::string> names;
    for (const Stage& stage : stages) names.push_back(stage.name);
    auto at = [&names](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    const std::vector<std::string> order = {"main",          "prefetch-started", "sdl-started", "window-and-renderer",
                                            "scene-Loading", "launched",         "frame-0",     "scene-Home",
                                            "home-presented"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_LT(at(order[i]), static_cast<std::ptrdiff_t>(names.size())) << order[i] << " missing";
        if (i > 0) {
            EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i - 1] << " before " << order[i];
        }
    }
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end(),
                               [](const Stage& a, const Stage& b) { return a.seconds < b.seconds; }));
    // Home is presented by the swap right after it started, and nothing is logged after it.
    EXPECT_EQ(names.back(), "home-presented");
    EXPECT_TRUE(names[names.size() - 2].starts_with("frame-"));
    EXPECT_EQ(names[names.size() - 3], "scene-Home");
    // The loading scene's hold: Home runs on the 41st frame at the earliest
    // (the loads all in before frame 0, then 40 more), and shows in that frame.
    EXPECT_GE(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with("frame-"); }),
              41);
}

} // namespace
