/*
 * Checks that a store which cannot be used is reported to the player once, on screen and in the
 * log, while the game carries on. One test launches a whole game through the harness on a bad
 * store path; the other shows the notice by hand in an empty scene and times its removal. Both
 * find the notice by name in the running scene, so a change of scene also counts as its being
 * gone.
 */
#include "scenes/ProgressNotice.h"

#include "headless/GameHarness.h"

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

int noticeLines(const sim::GameHarness& harness) {
    int n = 0;
    for (const auto& line : harness.traced("log")) {
        // Searching backwards from position 0 can match only at the start of the line, so each
        // line adds 1 or 0.
        n += line["text"].get<std::string>().rfind("progress cannot be saved: ", 0) == 0;
    }
    return n;
}

engine::Node* noticeOnScreen() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene != nullptr ? scene->getChildByName(kProgressNoticeName) : nullptr;
}

TEST(ProgressNoticeTest, AStoreThatCannotBeUsedIsToldOnceOnScreenAndInTheLogAndTheGamePlaysOn) {
    testsupport::TempFolder folder;
    // A directory stands where the store path points, so it cannot be opened as a file.
    std::filesystem::create_directories(folder.path() / "store");
    sim::CommonOptions options;
    options.store = (folder.path() / "store").string();
    sim::GameHarness harness(options);
    harness.launch();
    harness.step();

    ASSERT_NE(noticeOnScreen(), nullptr);
    EXPECT_TRUE(noticeOnScreen()->isVisible());
    EXPECT_EQ(noticeLines(harness), 1);

    ASSERT_TRUE(harness.stepUntilScene("Home", 600));
    EXPECT_EQ(noticeOnScreen(), nullptr);
    EXPECT_EQ(noticeLines(harness), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "store"));
    EXPECT_TRUE(engine::KeyValueStore::getInstance().isInMemory());
}

TEST(ProgressNoticeTest, TheNoticeLeavesTheSceneAfterItsTime) {
    sim::GameHarness harness;
    engine::Director::getInstance().runWithScene(engine::Scene::create());
    harness.step();
    showProgressNotice("progress cannot be saved: test");
    ASSERT_NE(noticeOnScreen(), nullptr);
    harness.step(static_cast<int>(kProgressNoticeSeconds * 60.0f));
    EXPECT_NE(noticeOnScreen(), nullptr);
    harness.step(60);
    EXPECT_EQ(noticeOnScreen(), nullptr);
}

} // namespace
