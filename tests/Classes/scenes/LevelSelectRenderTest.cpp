// Draws the level select scene on the game's own layout and sheets through
// SDL's offscreen GL context and probes the pixels. With
// TESSAVO_LEVEL_SELECT_SCREENSHOT=FILE.png set it also writes the frame.
#include "scenes/LevelSelect.h"

#include "platform/desktop/RenderSession.h"
#include "services/Manager.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/PngFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/KeyValueStore.h"
#include "support/FrameProbe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using testing_support::describe;
using testing_support::FrameProbe;

// Compares neighbouring channels only, so red and blue may differ by up to 8: (100, 104, 108)
// still counts as grey, (100, 105, 105) doesn't.
bool isGrey(engine::Color3B c) { return std::abs(c.r - c.g) <= 4 && std::abs(c.g - c.b) <= 4; }

class LevelSelectRenderTest : public ::testing::Test {
protected:
    // Both resets come first so that no scene or progress from an earlier test remains, and the
    // store is then opened on a new file. A failed ASSERT here keeps the test body from running,
    // but TearDown still runs.
    void SetUp() override {
        engine::resetEngine();
        Manager::resetProcessState();
        ASSERT_TRUE(engine::KeyValueStore::getInstance().open(folder_.file("progress.sqlite")));
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(TESSAVO_RESOURCES);
        // The sheet and the scene's files are asked for by bare name, so these folders must be
        // registered before anything is loaded.
        for (const char* folder : {"res/txt", "res/csb", "res/plist", "res/texture", "res/fonts"}) {
            files.addSearchPath(folder);
        }
        session_ = desktop::RenderSession::openHidden("level select render test");
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("level_select_material.plist"));
    }
    // The engine is reset while the session still exists, and the session goes last. After a
    // failed SetUp the session may be null, which reset() accepts.
    void TearDown() override {
        engine::resetEngine();
        Manager::resetProcessState();
        session_.reset();
    }

    // The screenshot is written before the return, because the pixels are moved into the probe
    // there.
    FrameProbe drawAfter(int frames) {
        auto pixels = session_->stepAndCapture(frames);
        const int width = session_->getRenderer().getViewportWidth();
        const int height = session_->getRenderer().getViewportHeight();
        if (const char* out = std::getenv("TESSAVO_LEVEL_SELECT_SCREENSHOT")) {
            EXPECT_TRUE(engine::writePngFile(out, width, height, pixels)) << out;
        }
        return FrameProbe(std::move(pixels), width, height);
    }

    testsupport::TempFolder folder_;
    std::unique_ptr<desktop::RenderSession> session_;
};

// Relies on the empty store from SetUp: without any unlocks, song 3 has the focus and song 4 is
// the first locked one.
TEST_F(LevelSelectRenderTest, TheFocusedOpenSongIsInColourAndTheLockedOneBesideItInGrey) {
    engine::Director::getInstance().runWithScene(LevelSelect::createScene());
    // The cards fade in at the opening, so a frame taken too early would not show their real
    // colours.
    const FrameProbe frame = drawAfter(150);
    ASSERT_TRUE(frame.valid());
    // The focused card (song 3) stands at levelsNode, (640, 384); its picture
    // fills the card's middle. Song 4 is turned away to the right, locked.
    const engine::Color3B focused = frame.at({560.0f, 330.0f});
    EXPECT_FALSE(isGrey(focused)) << describe(focused);
    const engine::Color3B locked = frame.at({830.0f, 330.0f});
    EXPECT_TRUE(isGrey(locked)) << describe(locked);
}

} // namespace
