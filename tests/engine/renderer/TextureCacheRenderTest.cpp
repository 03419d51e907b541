// The texture cache with a GL context current (SDL's off-screen driver).
#include "platform/desktop/RenderSession.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLContext.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PngFile.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using engine::TextureCache;

// Gives each test a reset engine, a hidden window with a GL context, and a temporary folder as the
// resource root, so file names such as "a.png" resolve to pictures the test itself wrote.
class TextureCacheRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetEngine();
        session_ = desktop::RenderSession::openHidden("texture cache test");
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        engine::FileUtils::getInstance().setResourceRoot(folder_.path().string());
        // A 16 × 8 picture at four bytes a pixel, every byte 200.
        engine::writePngFile(folder_.file("a.png"), 16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 200));
    }
    void TearDown() override {
        // As long as the session exists its context does too, so the engine lets go of its
        // textures before the session ends.
        engine::resetEngine();
        session_.reset();
    }
    // Members are destroyed in reverse order, so the folder outlasts the session declared after
    // it.
    testsupport::TempFolder folder_;
    std::unique_ptr<desktop::RenderSession> session_;
};

// Decoded pixels held until first drawn were most of the memory at Home.
TEST_F(TextureCacheRenderTest, LoadedPicturesGoToVideoMemoryAtOnceAndFreeTheirPixels) {
    engine::Texture2D* now = TextureCache::getInstance().addImage("a.png");
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now->hasPendingPixels());
    // A GL texture name of 0 means that nothing has been created in video memory yet.
    EXPECT_NE(now->getName(), 0u);

    // Empties the cache so that the next request loads the file again instead of finding the
    // texture made above.
    TextureCache::getInstance().removeAllTextures();
    engine::Texture2D* async = nullptr;
    TextureCache::getInstance().addImageAsync("a.png", [&](engine::Texture2D* texture) { async = texture; });
    // Waiting finishes the loading only. The callback runs in the first frame stepped after it,
    // and the upload follows in the second.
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
        // The callbacks run during a later frame and append to `loaded`, which therefore has to
        // outlive that frame.
        TextureCache::getInstance().addImageAsync(name, [&](engine::Texture2D* texture) { loaded.push_back(texture); });
    }
    TextureCache::getInstance().waitForLoads();
    // Reports, in the order of delivery, which textures still hold pixels that are not uploaded.
    auto pending = [&loaded] {
        std::vector<bool> flags;
        for (engine::Texture2D* texture : loaded) flags.push_back(texture->hasPendingPixels());
        return flags;
    };
    session_->stepAndCapture(1);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(pending(), (std::vector<bool>{true, true, true})) << "the delivering frame uploads none";
    session_->stepAndCapture(1);
    // Each sheet uses up a whole frame's budget, so just the first one goes up here.
    EXPECT_EQ(pending(), (std::vector<bool>{false, true, true}));
    // Drawing a texture uploads it at once, whatever the queue.
    loaded[2]->bind();
    session_->stepAndCapture(1);
    // The third was uploaded by its bind, so this frame's budget had only the second left to pay
    // for. The count of 0 below shows that the bound one is no longer waiting in the queue either.
    EXPECT_EQ(pending(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(TextureCache::getInstance().getPendingUploadCount(), 0u);
    for (engine::Texture2D* texture : loaded) EXPECT_NE(texture->getName(), 0u);
}

// A picture with every alpha level and colours that filtering blends: what
// is drawn from it shows any byte that changed on the way to video memory.
std::vector<std::uint8_t> gradientPicture(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto alpha = static_cast<std::uint8_t>((x + y) % 256);
            // Scales a colour by the pixel's alpha, rounding down, so no channel exceeds alpha. At
            // x = 100, y = 0, alpha is 100 and red is 300 % 256 = 44, stored as 44 × 100 / 255 =
            // 17.
            const auto premultiplied = [alpha](int value) {
                return static_cast<std::uint8_t>((value % 256) * alpha / 255);
            };
            rgba.insert(rgba.end(), {premultiplied(x * 3), premultiplied(y * 5), premultiplied(x ^ y), alpha});
        }
    }
    return rgba;
}

// Draws the texture alone in a new scene and returns the frame's pixels. The placement is the same
// for each call, so two textures with equal pixels must give equal frames, and the tests compare
// them byte for byte.
std::vector<std::uint8_t> drawnFrom(desktop::RenderSession& session, engine::Texture2D* texture) {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size size = texture->getContentSize();
    auto* frame = engine::SpriteFrame::create(texture, {{0, 0}, size}, false, {0, 0}, size);
    auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
    // Scaled and off the pixel grid, so filtering reads neighbouring texels.
    sprite->setPosition(640.3f, 360.7f);
    sprite->setScale(1.37f);
    sprite->setRotation(11.0f);
    scene->addChild(sprite);
    auto& director = engine::Director::getInstance();
    // Only the first call in a test starts the director; later ones replace the scene that is
    // already running.
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    return session.stepAndCapture(2);
}

TEST_F(TextureCacheRenderTest, APackedPictureWaitsUntilFirstDrawnAndThenDrawsExactlyAsItsPlainPixels) {
    constexpr int kWidth = 300;
    constexpr int kHeight = 500; // several bands, the last one short
    const std::vector<std::uint8_t> rgba = gradientPicture(kWidth, kHeight);
    engine::RefPtr<engine::Texture2D> plain(engine::Texture2D::createWithPixels("plain", kWidth, kHeight, rgba));
    engine::RefPtr<engine::Texture2D> packed(
        engine::Texture2D::createWithPackedPixels("packed", engine::PackedPixels::pack(kWidth, kHeight, rgba)));
    ASSERT_TRUE(packed);
    EXPECT_TRUE(packed->isPacked());
    // Packing alone must not touch video memory; the first draw below does the unpacking and the
    // upload.
    EXPECT_EQ(packed->getName(), 0u) << "nothing in video memory before it is drawn";

    const std::vector<std::uint8_t> fromPlain = drawnFrom(*session_, plain.get());
    const std::vector<std::uint8_t> fromPacked = drawnFrom(*session_, packed.get());
    EXPECT_FALSE(packed->hasPendingPixels());
    EXPECT_NE(packed->getName(), 0u);
    // Sizes are asserted first, so that a mismatch is reported as such and not as differing
    // pixels.
    ASSERT_EQ(fromPacked.size(), fromPlain.size());
    EXPECT_TRUE(fromPacked == fromPlain) << "the frames differ";
}

// Prepared as soon as it is known to be drawn soon: the upload thread unpacks
// and uploads it while the main thread goes on.
TEST_F(TextureCacheRenderTest, APackedPicturePreparedToDrawGoesUpOnTheUploadThreadAndDrawsExactlyAsItsPlainPixels) {
    constexpr int kWidth = 300;
    constexpr int kHeight = 500;
    const std::vector<std::uint8_t> rgba = gradientPicture(kWidth, kHeight);
    engine::RefPtr<engine::Texture2D> plain(engine::Texture2D::createWithPixels("plain", kWidth, kHeight, rgba));
    engine::RefPtr<engine::Texture2D> packed(
        engine::Texture2D::createWithPackedPixels("packed", engine::PackedPixels::pack(kWidth, kHeight, rgba)));
    ASSERT_TRUE(packed);
    packed->prepareToDraw();
    ASSERT_TRUE(packed->isUploadStarted()) << "the off-screen window makes an upload context";
    // A second call while the upload is under way has to change nothing.
    packed->prepareToDraw();
    // Even if the upload thread has finished by now, the texture gets its name only when the main
    // thread takes the result, which happens when it is drawn.
    EXPECT_EQ(packed->getName(), 0u) << "the main thread has not taken it yet";

    const std::vector<std::uint8_t> fromPlain = drawnFrom(*session_, plain.get());
    const std::vector<std::uint8_t> fromPacked = drawnFrom(*session_, packed.get());
    // Drawing has taken the upload over, so it no longer counts as started, and no packed pixels
    // remain.
    EXPECT_FALSE(packed->isUploadStarted());
    EXPECT_FALSE(packed->hasPendingPixels());
    EXPECT_NE(packed->getName(), 0u);
    ASSERT_EQ(fromPacked.size(), fromPlain.size());
    EXPECT_TRUE(fromPacked == fromPlain) << "the frames differ";
}

// A sheet drawn soon after loading is read packed and goes up band by band
// within the frames' upload budget, so its whole pixels never sit beside the
// driver's copy; drawn before it is all there, the bind puts the rest.
TEST_F(TextureCacheRenderTest, ASheetPackedUntilUploadedGoesUpABudgetAFrameAndDrawsExactlyAsItsPlainPixels) {
    constexpr int kWidth = 1100;
    constexpr int kHeight = 1000; // 4.2 MiB: over one frame's budget
    const std::vector<std::uint8_t> rgba = gradientPicture(kWidth, kHeight);
    std::vector<std::uint8_t> straight = rgba; // the file holds straight alpha; the texture premultiplied
    for (std::size_t i = 0; i < straight.size(); i += 4) {
        // Avoids dividing by zero; the colours of such a pixel are already 0 in the premultiplied
        // picture.
        if (straight[i + 3] == 0) continue;
        for (int c = 0; c < 3; ++c) {
            // Undoes the premultiplying as far as rounding allows: with alpha 100, a stored 17
            // becomes 43, where the gradient had 44.
            straight[i + c] = static_cast<std::uint8_t>(std::min(255, straight[i + c] * 255 / straight[i + 3]));
        }
    }
    ASSERT_TRUE(engine::writePngFile(folder_.file("soon.png"), kWidth, kHeight, straight));
    // Two names for the same bytes, so one reference picture serves both.
    std::filesystem::copy_file(folder_.file("soon.png"), folder_.file("later.png"));
    std::string error;
    const auto decoded = engine::decodeImageFile(folder_.file("soon.png"), error);
    ASSERT_TRUE(decoded) << error;
    // The reference is made from the decoded file and not from `rgba`, because the conversion to
    // straight alpha and back may round some bytes differently.
    engine::RefPtr<engine::Texture2D> plain(
        engine::Texture2D::createWithPixels("plain", kWidth, kHeight, decoded->pixels));

    auto& cache = TextureCache::getInstance();
    // Named before the loads are requested, so that both pictures arrive packed.
    cache.packUntilUploaded({"soon.png", "later.png"});
    cache.addImageAsync("soon.png", nullptr);
    cache.addImageAsync("later.png", nullptr);
    cache.waitForLoads();
    // This frame delivers both textures and uploads neither, so both are counted as pending.
    session_->stepAndCapture(1);
    engine::Texture2D* soon = cache.getTextureForKey("soon.png");
    engine::Texture2D* later = cache.getTextureForKey("later.png");
    ASSERT_NE(soon, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(soon->isPacked());
    EXPECT_EQ(cache.getPendingUploadCount(), 2u);
    // A sheet is 4,400,000 bytes and the budget 4 MiB, or 4,194,304, so the first can't finish in
    // this frame. The small rest goes up in the next one, which then has budget left to begin the
    // second.
    session_->stepAndCapture(1);
    EXPECT_TRUE(soon->isPacked() && soon->getName() != 0u) << "one budget's worth of its bands is up";
    EXPECT_TRUE(later->isPacked() && later->getName() == 0u) << "nothing of the next one yet";
    session_->stepAndCapture(1);
    EXPECT_FALSE(soon->hasPendingPixels());
    EXPECT_TRUE(later->isPacked() && later->getName() != 0u) << "the rest of the budget went to the next one";
    // Binding part way through must complete the upload at once, since whatever is drawn next
    // would need all the bands.
    EXPECT_NE(later->bind(), 0u);
    EXPECT_FALSE(later->hasPendingPixels());

    const std::vector<std::uint8_t> fromPlain = drawnFrom(*session_, plain.get());
    const std::vector<std::uint8_t> fromSoon = drawnFrom(*session_, soon);
    const std::vector<std::uint8_t> fromLater = drawnFrom(*session_, later);
    EXPECT_EQ(cache.getPendingUploadCount(), 0u);
    ASSERT_EQ(fromSoon.size(), fromPlain.size());
    EXPECT_TRUE(fromSoon == fromPlain) << "the frames differ";
    EXPECT_TRUE(fromLater == fromPlain) << "the frames differ when bound part way up";
    // Reads the error state after all the partial uploads and binds, any of which could have left
    // an error without changing the pixels.
    EXPECT_EQ(engine::takeGLError(), 0u);
}

TEST_F(TextureCacheRenderTest, PicturesLetGoOfWhileTheirUploadRunsOrAfterTheViewHasEndedLeaveNoGLError) {
    const std::vector<std::uint8_t> rgba = gradientPicture(64, 64);
    for (int i = 0; i < 4; ++i) {
        engine::RefPtr<engine::Texture2D> packed(
            engine::Texture2D::createWithPackedPixels("gone", engine::PackedPixels::pack(64, 64, rgba)));
        // The only reference ends with each pass of the loop, right after the upload is started,
        // so the texture is let go of without the main thread ever taking the result.
        packed->prepareToDraw();
    }
    engine::RefPtr<engine::Texture2D> waiting(
        engine::Texture2D::createWithPackedPixels("waiting", engine::PackedPixels::pack(64, 64, rgba)));
    waiting->prepareToDraw();
    // Asked while the context still exists; after the next line there is none to ask.
    EXPECT_EQ(engine::takeGLError(), 0u);
    session_.reset(); // the view ends with an upload started and not taken
    // Drops the last reference once the context is gone, so the release has to manage without it.
    // Getting through this and TearDown is the check.
    waiting = nullptr;
}

TEST_F(TextureCacheRenderTest, AskingForASheetsFrameByNameStartsItsPackedPictureOnItsWay) {
    const std::vector<std::uint8_t> rgba = gradientPicture(32, 16);
    engine::RefPtr<engine::Texture2D> sheet(
        engine::Texture2D::createWithPackedPixels("sheet.png", engine::PackedPixels::pack(32, 16, rgba)));
    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFrame(engine::SpriteFrame::create(sheet.get(), {{0, 0}, {8, 8}}, false, {0, 0}, {8, 8}), "a.png");
    EXPECT_FALSE(sheet->isUploadStarted()) << "registering a frame draws nothing";
    // Looking the frame up is taken as a sign that it will be drawn soon, and so it starts the
    // upload for the whole sheet.
    ASSERT_NE(frames.getSpriteFrameByName("a.png"), nullptr);
    EXPECT_TRUE(sheet->isUploadStarted());
    // Binding has to give a usable texture whether or not the upload thread has finished.
    EXPECT_NE(sheet->bind(), 0u);
}

} // namespace
