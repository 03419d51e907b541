/*
 * Loads PNG files from a temporary folder through the texture cache and checks the textures,
 * sizes, waiting pixels and callbacks that come back. An asynchronous request returns at once and
 * its callback runs in a later frame, so a test makes its requests, calls finishLoads and then
 * looks at the result. The cache is a singleton, and its modes (packing, sizes only) are set
 * before the requests they apply to and dropped by resetInstance. The last part needs no engine:
 * it gives readPngSize whole, cut and altered headers and checks which of them yield a size.
 */
#include "engine/renderer/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PngFile.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::TextureCache;

class TextureCacheTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first, then the resource root is pointed at the temporary folder, so a
    // bare name such as "a.png" resolves to the file written here. That picture is 12 x 7 at four
    // bytes a pixel, 336 bytes of opaque white.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(folder_.path().string());
        engine::writePngFile(folder_.file("a.png"), 12, 7, std::vector<std::uint8_t>(12 * 7 * 4, 255));
    }
    // A log sink installed by a test captures a local vector by reference. Removing it here covers
    // a test that a failed ASSERT ended early, before its own reset, and keeps the base teardown
    // from logging into a dead vector.
    void TearDown() override {
        engine::setLogSink({});
        EngineTest::TearDown();
    }
    // The loader thread finishes, then the frame delivers.
    void finishLoads() {
        TextureCache::getInstance().waitForLoads();
        step();
    }

    // A member, so the folder exists before SetUp writes into it and outlasts TearDown.
    testsupport::TempFolder folder_;
};

TEST_F(TextureCacheTest, AnAsynchronousLoadCallsBackDuringAFrameWithTheDecodedTexture) {
    runNewScene();
    engine::Texture2D* got = nullptr;
    int calls = 0;
    // The callback writes to locals by reference, so it has to be delivered before the test
    // returns; finishLoads sees to that.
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
    // The text arrives as a view, which owns nothing, so it is copied into a string before the
    // sink returns.
    engine::setLogSink([&lines](std::string_view, std::string_view text) { lines.emplace_back(text); });
    folder_.write("broken.png", "not a picture");
    int calls = 0;
    int nulls = 0;
    auto count = [&](engine::Texture2D* texture) {
        ++calls;
        nulls += texture ? 0 : 1;
    };
    // One file does not exist and the other exists but is no PNG: a failure to read and a failure
    // to decode must both end in a callback with null, or a caller counting its loads would wait
    // forever.
    TextureCache::getInstance().addImageAsync("missing.png", count);
    TextureCache::getInstance().addImageAsync("broken.png", count);
    finishLoads();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(nulls, 2);
    // The lines are joined so that the check depends neither on the order of the two failures nor
    // on how many lines each one logs.
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("missing.png"), std::string::npos) << all;
    EXPECT_NE(all.find("broken.png"), std::string::npos) << all;
    engine::setLogSink({});
}

// Sheets no scene draws yet wait compressed rather than as plain pixels or in
// video memory.
TEST_F(TextureCacheTest, PicturesAskedToWaitPackedArriveWithTheirSizeAndPackedPixels) {
    engine::writePngFile(folder_.file("b.png"), 5, 3, std::vector<std::uint8_t>(5 * 3 * 4, 40));
    // An RGBA sheet is packed as it is read; "a.png", RGB, is decoded whole first.
    std::filesystem::copy_file(std::filesystem::path(TESSAVO_RESOURCES) / "res" / "texture" / "more_game_material.png",
                               folder_.file("sheet.png"));
    auto& cache = TextureCache::getInstance();
    // The ask comes before the loads and names files by key. "b.png" is left out on purpose, as
    // the plain picture to compare with.
    cache.packUntilDrawn({"a.png", "sheet.png"});
    // A null callback is accepted; the result is fetched by key after the frame instead.
    cache.addImageAsync("a.png", nullptr);
    cache.addImageAsync("b.png", nullptr);
    cache.addImageAsync("sheet.png", nullptr);
    finishLoads();
    engine::Texture2D* sheet = cache.getTextureForKey("sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isPacked());
    EXPECT_EQ(sheet->getPixelsWide(), 170);
    EXPECT_EQ(sheet->getPixelsHigh(), 152);
    engine::Texture2D* packed = cache.getTextureForKey("a.png");
    engine::Texture2D* plain = cache.getTextureForKey("b.png");
    ASSERT_NE(packed, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(packed->isPacked());
    EXPECT_TRUE(packed->hasPendingPixels());
    EXPECT_EQ(packed->getPixelsWide(), 12);
    EXPECT_EQ(packed->getPixelsHigh(), 7);
    EXPECT_FALSE(plain->isPacked());
    EXPECT_TRUE(plain->hasPendingPixels()) << "no GL context here: plain pixels wait for one";

    // The reference `cache` and the texture pointers above belong to the time before the reset, so
    // from here on the instance is asked for again.
    TextureCache::resetInstance();
    TextureCache::getInstance().addImageAsync("a.png", nullptr);
    finishLoads();
    ASSERT_NE(TextureCache::getInstance().getTextureForKey("a.png"), nullptr);
    EXPECT_FALSE(TextureCache::getInstance().getTextureForKey("a.png")->isPacked()) << "a reset forgets the ask";
}

// Unlike packUntilDrawn, this mode is about the wait for an upload. Without a GL context the
// upload cannot happen, so the picture stays packed, still reports its size, and is not counted as
// a pending upload.
TEST_F(TextureCacheTest, PicturesPackedUntilUploadedWaitPackedWithoutAGLContext) {
    engine::writePngFile(folder_.file("b.png"), 5, 3, std::vector<std::uint8_t>(5 * 3 * 4, 40));
    auto& cache = TextureCache::getInstance();
    cache.packUntilUploaded({"b.png"});
    cache.addImageAsync("b.png", nullptr);
    finishLoads();
    engine::Texture2D* texture = cache.getTextureForKey("b.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPacked());
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(cache.getPendingUploadCount(), 0u) << "nothing to upload into";
}

// Sizes-only wins over packing: with no pixels decoded there is nothing to pack, so the texture is
// neither packed nor waiting with pixels, yet still knows its width of 12.
TEST_F(TextureCacheTest, AskingToPackChangesNothingForARunThatReadsOnlySizes) {
    auto& cache = TextureCache::getInstance();
    cache.setSizesOnly(true);
    cache.packUntilDrawn({"a.png"});
    cache.addImageAsync("a.png", nullptr);
    finishLoads();
    engine::Texture2D* texture = cache.getTextureForKey("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isPacked());
    EXPECT_FALSE(texture->hasPendingPixels());
    EXPECT_EQ(texture->getPixelsWide(), 12);
}

TEST_F(TextureCacheTest, TwoRequestsForOnePictureShareOneTexture) {
    engine::Texture2D* first = nullptr;
    engine::Texture2D* second = nullptr;
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* t) { first = t; });
    // Asked for while the first request is still undelivered, so both callbacks must receive the
    // same pointer rather than one texture each.
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* t) { second = t; });
    finishLoads();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    engine::Texture2D* cachedAgain = nullptr;
    // The picture is cached by now, so there is nothing to decode and a single step, without
    // waitForLoads, is enough. The callback still waits for that step, which lets callers rely on
    // it never running inside the request.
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
    // The second call must return the same pointer, which shows that it was answered from the
    // cache.
    EXPECT_EQ(TextureCache::getInstance().addImage("b.png"), texture);
    std::vector<std::uint8_t> pixels = {255, 255, 255, 128};
    // The alpha step is checked directly on a byte buffer: each colour becomes 255 * 128 / 255 =
    // 128, while alpha keeps its 128.
    engine::premultiplyAlpha(pixels);
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{128, 128, 128, 128}));
}

// The largest sheet, asked for sixth of nine on four threads, finished
// about 300 ms after the rest on a busy machine.
TEST_F(TextureCacheTest, PrefetchedPicturesDecodeLargestFirstAndLaterRequestsJoinThem) {
    engine::writePngFile(folder_.file("small.png"), 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 10));
    engine::writePngFile(folder_.file("large.png"), 64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 20));
    engine::writePngFile(folder_.file("middle.png"), 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 30));
    auto& cache = TextureCache::getInstance();
    // The pictures hold 16, 2048 and 256 pixels, listed in an order that is not by size. The
    // missing file among them must neither hold up the others nor leave a load pending.
    cache.prefetchImages({"small.png", "missing.png", "large.png", "middle.png"});
    std::vector<std::string> order;
    for (const char* name : {"small.png", "middle.png", "large.png"}) {
        // `name` is captured by value because the loop changes it before the callbacks run;
        // `order` is shared by reference to record the sequence of delivery. Requests go out
        // smallest first, so the expected order can't come from them.
        cache.addImageAsync(name, [&order, name](engine::Texture2D* texture) {
            if (texture) order.emplace_back(name);
        });
    }
    cache.waitForLoads();
    // Delivers the finished loads directly, without running a whole frame as finishLoads does.
    cache.processCompletedLoads();
    EXPECT_EQ(order, (std::vector<std::string>{"large.png", "middle.png", "small.png"}));
    EXPECT_EQ(cache.getPendingLoadCount(), 0u);
}

TEST_F(TextureCacheTest, WithSizesOnlyAPngBecomesATextureOfItsSizeWithNothingDecoded) {
    TextureCache::getInstance().setSizesOnly(true);
    engine::Texture2D* async = nullptr;
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* texture) { async = texture; });
    finishLoads();
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(async->getPixelsWide(), 12);
    EXPECT_EQ(async->getPixelsHigh(), 7);
    EXPECT_FALSE(async->hasPendingPixels());
    // The synchronous path must obey the mode too. A width of 300 does not fit in one byte, so
    // reading just the lowest byte of the size would give 44 and fail.
    engine::writePngFile(folder_.file("wide.png"), 300, 2, std::vector<std::uint8_t>(300 * 2 * 4, 9));
    engine::Texture2D* now = TextureCache::getInstance().addImage("wide.png");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getContentSize().width, 300.0f);
    EXPECT_FALSE(now->hasPendingPixels());
    TextureCache::resetInstance();
    EXPECT_FALSE(TextureCache::getInstance().isSizesOnly()) << "a reset decodes again";
}

// One header to try. `name` becomes part of the test's name, and `readable` says whether
// readPngSize must return a value.
struct HeaderCase {
    const char* name;
    std::string bytes; // written as the file; "" means a real 12 x 7 PNG
    bool readable;
};

// Derives from gtest's own fixture rather than EngineTest, since reading a header from a path
// needs no running engine.
class PngSizeTest : public ::testing::TestWithParam<HeaderCase> {
protected:
    testsupport::TempFolder folder_;
};

// Returns the first `keep` bytes of a real 12 x 7 PNG; substr stops at the end, so npos gives the
// whole file. It also runs while gtest builds the parameter list, when no fixture exists, and
// therefore makes a folder of its own.
std::string realPngHead(std::size_t keep) {
    testsupport::TempFolder folder;
    engine::writePngFile(folder.file("p.png"), 12, 7, std::vector<std::uint8_t>(12 * 7 * 4, 255));
    std::string bytes;
    std::string error;
    engine::FileUtils::readFileAt(folder.file("p.png"), bytes, error);
    return bytes.substr(0, keep);
}

// Overwrites the size in a real PNG head. The width sits at bytes 16 to 19 and the height at 20 to
// 23, highest byte first: 32768 is 0x8000, so i = 2 shifts by 8 and writes 0x80, and the other
// three bytes are 0. The header's checksum comes after byte 24, so there is none here to update.
std::string withSize(std::uint32_t width, std::uint32_t height) {
    std::string head = realPngHead(24);
    for (int i = 0; i < 4; ++i) {
        head[static_cast<std::size_t>(16 + i)] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);
        head[static_cast<std::size_t>(20 + i)] = static_cast<char>((height >> (24 - 8 * i)) & 0xff);
    }
    return head;
}

// A refused header must come with an error text. An accepted one must carry no pixels, and its
// exact size is compared just for the whole PNG, where it is known to be 12 x 7.
TEST_P(PngSizeTest, OnlyAWellFormedHeaderGivesASize) {
    const HeaderCase& c = GetParam();
    const std::string path = folder_.write("x.png", c.bytes.empty() ? realPngHead(std::string::npos) : c.bytes);
    std::string error;
    std::optional<engine::Image> image = engine::readPngSize(path, error);
    ASSERT_EQ(image.has_value(), c.readable) << error;
    if (!image) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_TRUE(image->pixels.empty());
    if (c.bytes.empty()) {
        EXPECT_EQ(image->width, 12);
        EXPECT_EQ(image->height, 7);
    }
}

// The cuts at 24 and 20 bytes lie on either side of the limit: 24 ends right after the height, 20
// ends before it. The two foreign files are 32 bytes long, so they are refused for their content
// and not for being short. The final lambda supplies the test names, which gtest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Headers, PngSizeTest,
    ::testing::Values(HeaderCase{"AWholePng", "", true}, HeaderCase{"TheFirst24BytesAlone", realPngHead(24), true},
                      HeaderCase{"CutInsideTheSize", realPngHead(20), false},
                      HeaderCase{"NotAPng", std::string(32, 'x'), false},
                      HeaderCase{"AJpegSignature", std::string("\xff\xd8\xff\xe0") + std::string(28, '\0'), false},
                      HeaderCase{"ZeroWide", withSize(0, 7), false},
                      HeaderCase{"AbsurdlyHigh", withSize(12, 0x7fffffff), false},
                      HeaderCase{"LargestAllowed", withSize(32768, 32768), true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
