#include "engine/renderer/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PngFile.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::TextureCache;

class TextureCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(folder_.path().string());
        engine::writePngFile(folder_.file("a.png"), 12, 7, std::vector<std::uint8_t>(12 * 7 * 4, 255));
    }
    void TearDown() override {
        engine::setLogSink({});
        EngineTest::TearDown();
    }
    // The loader thread finishes, then the frame delivers.
    void finishLoads() {
        TextureCache::getInstance().waitForLoads();
        step();
    }

    testsupport::TempFolder folder_;
};

TEST_F(TextureCacheTest, AnAsynchronousLoadCallsBackDuringAFrameWithTheDecodedTexture) {
    runNewScene();
    engine::Texture2D* got = nullptr;
    int calls = 0;
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* texture) {
        got = texture;
        ++calls;
    });
    EXPECT_EQ(calls, 0) << "never from inside the request";
    finishLoads();
    ASSERT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 12);
    EXPECT_EQ(got->getPixelsHigh(), 7);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("a.png"), got);
    EXPECT_EQ(TextureCache::getInstance().getPendingLoadCount(), 0u);
}

TEST_F(TextureCacheTest, AFailedLoadStillCallsBackWithNoTextureAndIsLogged) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view, std::string_view text) { lines.emplace_back(text); });
    folder_.write("broken.png", "not a picture");
    int calls = 0;
    int nulls = 0;
    auto count = [&](engine::Texture2D* texture) {
        ++calls;
        nulls += texture ? 0 : 1;
    };
    TextureCache::getInstance().addImageAsync("missing.png", count);
    TextureCache::getInstance().addImageAsync("broken.png", count);
    finishLoads();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(nulls, 2);
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("missing.png"), std::string::npos) << all;
    EXPECT_NE(all.find("broken.png"), std::string::npos) << all;
    engine::setLogSink({});
}

TEST_F(TextureCacheTest, TwoRequestsForOnePictureShareOneTexture) {
    engine::Texture2D* first = nullptr;
    engine::Texture2D* second = nullptr;
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* t) { first = t; });
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* t) { second = t; });
    finishLoads();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    engine::Texture2D* cachedAgain = nullptr;
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* t) { cachedAgain = t; });
    EXPECT_EQ(cachedAgain, nullptr) << "a cached picture still answers on the next frame";
    step();
    EXPECT_EQ(cachedAgain, first);
}

TEST_F(TextureCacheTest, ASynchronousLoadIsCachedAndStraightAlphaBecomesPremultiplied) {
    // Half-transparent white: premultiplied it is half grey.
    engine::writePngFile(folder_.file("b.png"), 1, 1, {255, 255, 255, 255});
    engine::Texture2D* texture = TextureCache::getInstance().addImage("b.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(TextureCache::getInstance().addImage("b.png"), texture);
    std::vector<std::uint8_t> pixels = {255, 255, 255, 128};
    engine::premultiplyAlpha(pixels);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{128, 128, 128, 128}));
}

} // namespace
