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
    session_->stepAndCapture(1);
    ASSERT_NE(async, nullptr);
    EXPECT_FALSE(async->hasPendingPixels());
    EXPECT_NE(async->getName(), 0u);
    EXPECT_EQ(async->getPixelsWide(), 16);
}

} // namespace
