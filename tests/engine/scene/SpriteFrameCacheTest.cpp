/*
 * Runs frame lists and single pictures through the frame cache and the texture cache, two
 * process-wide singletons, and checks which objects end up in both. A list is read from a
 * temporary folder set as the resource root; its picture is taken from the texture cache if
 * present there, otherwise loaded from beside the list. A name that no list gave but that matches
 * a picture file yields a frame made from that whole file. The second fixture then checks what a
 * removal pass drops, which depends on the references still held outside the caches.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/PngFile.h"
#include "engine/renderer/TextureCache.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// a.png is untrimmed: its rectangle and source size are both 8 by 4. b.png is rotated, offset and
// has a source size unlike its rectangle, so a field left at its default shows up in the test.
constexpr const char* kList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{8,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{8,4}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{8,0},{4,8}}</string><key>offset</key><string>{1,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{6,4}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>
)";

class SpriteFrameCacheTest : public testing_support::EngineTest {
protected:
    // Writes the list but no sheet.png, so each test decides whether the picture comes from the
    // cache, from disk or from nowhere. The base set-up runs first, then the resource root is
    // pointed at this test's own folder.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(folder_.path().string());
        folder_.write("sheet.plist", kList);
    }
    // A sink set by a test captures that test's locals by reference, so it has to be gone before
    // the engine shuts down and may log again.
    void TearDown() override {
        engine::setLogSink({});
        EngineTest::TearDown();
    }
    testsupport::TempFolder folder_;
};

TEST_F(SpriteFrameCacheTest, AFrameListRegistersItsFramesOnTheCachedPicture) {
    auto* sheet = engine::Texture2D::create("sheet.png", 16, 16);
    // The key must equal the list's textureFileName. No such file exists on disk, so success
    // proves that the cached texture was used.
    engine::TextureCache::getInstance().addTexture("sheet.png", sheet);
    auto& cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.plist"));
    engine::SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    engine::SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTexture(), sheet);
    EXPECT_EQ(b->getTexture(), sheet);
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), engine::Vec2(1, 0));
    EXPECT_EQ(b->getOriginalSize(), (engine::Size{6, 4}));
}

TEST_F(SpriteFrameCacheTest, APictureNotYetCachedIsLoadedBesideTheList) {
    // Four bytes a pixel: 16 * 16 * 4 = 1024 bytes, all 200.
    engine::writePngFile(folder_.file("sheet.png"), 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200));
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey("sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName("a.png")->getTexture(), texture);
}

TEST_F(SpriteFrameCacheTest, AListWithoutItsPictureOrABrokenListIsLoggedAndAddsNothing) {
    std::vector<std::string> lines;
    // Keeps the second argument, the message text, and ignores the first.
    engine::setLogSink([&lines](std::string_view, std::string_view text) { lines.emplace_back(text); });
    auto& cache = engine::SpriteFrameCache::getInstance();
    // The list itself parses here; what fails is finding its picture.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("sheet.plist")) << "no sheet.png anywhere";
    folder_.write("broken.plist", "<plist><dict>");
    EXPECT_FALSE(cache.addSpriteFramesWithFile("broken.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("absent.plist"));
    // The first list held two good frames, so zero shows that they were not left registered
    // without a texture.
    EXPECT_EQ(cache.size(), 0u);
    // Joining the lines keeps the checks free of the order and number of messages.
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("sheet.png"), std::string::npos) << all;
    EXPECT_NE(all.find("broken.plist"), std::string::npos) << all;
    EXPECT_NE(all.find("absent.plist"), std::string::npos) << all;
    engine::setLogSink({});
}


// The release pool is drained before each removal, as at the end of a frame:
// until then, a new frame or texture is held by the pool too.
class UnusedPictureFramesTest : public SpriteFrameCacheTest {
protected:
    static void removeUnused() {
        engine::AutoreleasePool::getInstance().clear();
        engine::SpriteFrameCache::getInstance().removeUnusedPictureFrames();
    }
    void SetUp() override {
        SpriteFrameCacheTest::SetUp();
        // held.png and free.png are in no list, so asking for them by name makes picture frames.
        // sheet.png is on disk this time so that the list can load.
        for (const char* picture : {"held.png", "free.png", "sheet.png"}) {
            engine::writePngFile(folder_.file(picture), 4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 90));
        }
    }
};

TEST_F(UnusedPictureFramesTest, OnlyPictureFramesNothingElseHoldsLeaveBothCaches) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto& textures = engine::TextureCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    // This reference belongs neither to a cache nor to the pool, and is what keeps the frame
    // through the removal.
    engine::RefPtr<engine::SpriteFrame> held(frames.getSpriteFrameByName("held.png"));
    ASSERT_NE(frames.getSpriteFrameByName("free.png"), nullptr);
    ASSERT_NE(textures.getTextureForKey("free.png"), nullptr);

    removeUnused();

    // The texture cache is asked because this lookup loads nothing. Asking the frame cache for
    // free.png would load it again and hide the removal.
    EXPECT_EQ(textures.getTextureForKey("free.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey("held.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("held.png"), held.get());
    EXPECT_NE(textures.getTextureForKey("sheet.png"), nullptr) << "a sheet's picture is not a picture frame";
    // Nothing outside holds this frame either, but it came from a list. There is no a.png file to
    // remake it from, so a result means that it stayed registered.
    EXPECT_NE(frames.getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(UnusedPictureFramesTest, AForgottenPictureIsLoadedAgainWhenAskedFor) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    ASSERT_NE(frames.getSpriteFrameByName("free.png"), nullptr);
    removeUnused();
    engine::SpriteFrame* again = frames.getSpriteFrameByName("free.png");
    ASSERT_NE(again, nullptr);
    // The new frame is checked through its texture and size, not against the old pointer, which
    // may be dangling after the removal.
    EXPECT_EQ(again->getTexture(), engine::TextureCache::getInstance().getTextureForKey("free.png"));
    EXPECT_EQ(again->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(again->getTexture()->getPixelsHigh(), 2);
}

TEST_F(UnusedPictureFramesTest, APictureStillDrawnElsewhereKeepsItsTextureButNotItsFrame) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto& textures = engine::TextureCache::getInstance();
    ASSERT_NE(frames.getSpriteFrameByName("free.png"), nullptr);
    // Holds the texture but not the frame, so the two caches must decide differently about the
    // same picture.
    engine::RefPtr<engine::Texture2D> texture(textures.getTextureForKey("free.png"));
    removeUnused();
    EXPECT_EQ(textures.getTextureForKey("free.png"), texture.get());
    EXPECT_EQ(frames.getSpriteFrameByName("free.png")->getTexture(), texture.get()) << "not decoded a second time";
}

} // namespace
