// The texture cache with a GL context current (SDL's off-screen driver).
#include "platform/desktop/RenderSession.h"

#include "engine/app/EngineReset.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/PngFile.h"
#include "engine/renderer/TextureCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::TextureCache;

class TextureCacheRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetEngine();
        session_ = desktop::RenderSession::openHidden("texture cache test");
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        engine::FileUtils::getInstance().setResourceRoot(folder_.path().string());
        engine::writePngFile(folder_.file("a.png"), 16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 200));
    }
    void TearDown() override {
        engine::resetEngine();
        session_.reset();
    }
    testsupport::TempFolder folder_;
    std::unique_ptr<desktop::RenderSession> session_;
};

// Decoded pixels held until first drawn were most of the memory at Home.
TEST_F(TextureCacheRenderTest, LoadedPicturesGoToVideoMemoryAtOnceAndFreeTheirPixels) {
    engine::Texture2D* now = TextureCache::getInstance().addImage("a.png");
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasPendingPixels());
    EXPECT_NE(now->getName(), 0u);

    TextureCache::getInstance().removeAllTextures();
    engine::Texture2D* async = nullptr;
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* texture) { async = texture; });
    TextureCache::getInstance().waitForLoads();
    session_->stepAndCapture(2);
    ASSERT_NE(async, nullptr);
    EXPECT_FALSE(async->hasPendingPixels()) << "uploaded by the frame after the one that delivered it";
    EXPECT_NE(async->getName(), 0u);
    EXPECT_EQ(async->getPixelsWide(), 16);
}

// Nine sheets uploaded in the frame that delivers them made the loading
// scene's first frame about 60 ms longer.
TEST_F(TextureCacheRenderTest, LoadedSheetsGoToVideoMemoryAFewMegabytesAFrameStartingAfterTheFrameThatDeliversThem) {
    constexpr int kSide = 1024; // 4 MiB of pixels: one budget's worth each
    for (const char* name : {"big1.png", "big2.png", "big3.png"}) {
        engine::writePngFile(folder_.file(name), kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 90));
    }
    std::vector<engine::Texture2D*> loaded;
    for (const char* name : {"big1.png", "big2.png", "big3.png"}) {
        TextureCache::getInstance().addImageAsync(name, [&](engine::Texture2D* texture) { loaded.push_back(texture); });
    }
    TextureCache::getInstance().waitForLoads();
    auto pending = [&loaded] {
        std::vector<bool> flags;
        for (engine::Texture2D* texture : loaded) flags.push_back(texture->hasPendingPixels());
        return flags;
    };
    session_->stepAndCapture(1);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(pending(), (std::vector<bool>{true, true, true})) << "the delivering frame uploads none";
    session_->stepAndCapture(1);
    EXPECT_EQ(pending(), (std::vector<bool>{false, true, true}));
    // Drawing a texture uploads it at once, whatever the queue.
    loaded[2]->bind();
    session_->stepAndCapture(1);
    EXPECT_EQ(pending(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(TextureCache::getInstance().getPendingUploadCount(), 0u);
    for (engine::Texture2D* texture : loaded) EXPECT_NE(texture->getName(), 0u);
}

} // namespace
