// Draws a coloured picture next to its greyed copies through SDL's offscreen
// GL context and probes the pixels.
#include "common/Untility.h"

#include "platform/desktop/RenderSession.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "support/FrameProbe.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Color3B;
using testing_support::describe;
using testing_support::FrameProbe;

// The channels are far apart, so a picture left in colour cannot pass for grey within the
// tolerance of 3.
constexpr Color3B kRed{230, 40, 40};
// 0.299 * 230 + 0.587 * 40 + 0.114 * 40
constexpr std::uint8_t kRedAsGrey = 97;

// Registers a one-colour picture in the sprite frame cache under `name`, so sprites and image
// views can be created from it without an image file. The frame covers the whole texture.
void addSolidFrame(const std::string& name, int width, int height, Color3B color) {
    std::vector<std::uint8_t> pixels;
    // Four bytes a pixel with alpha 255 for opaque: 100 by 100 pixels make 40000 bytes.
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, 255});
    auto* texture = engine::Texture2D::createWithPixels(name, width, height, std::move(pixels));
    const engine::Size size{static_cast<float>(width), static_cast<float>(height)};
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture, {{0, 0}, size}, false, {0, 0}, size), name);
}

// Gives each test a reset engine, a hidden render session and the red picture; draw() runs a scene
// and returns its pixels as a probe.
class SpriteToGreyRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetEngine();
        engine::FileUtils::getInstance().setResourceRoot(TESSAVO_RESOURCES);
        session_ = desktop::RenderSession::openHidden("grey render test");
        // This failure is fatal: the rest of the setup is skipped and GoogleTest does not run the
        // test body, which would use the null session.
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        addSolidFrame("red.png", 100, 100, kRed);
    }
    void TearDown() override {
        // The engine is reset while the session still exists, so whatever it frees can still reach
        // the GL context.
        engine::resetEngine();
        session_.reset();
    }

    FrameProbe draw(engine::Scene* scene) {
        engine::Director::getInstance().runWithScene(scene);
        auto pixels = session_->stepAndCapture(2);
        return FrameProbe(std::move(pixels), session_->getRenderer().getViewportWidth(),
                          session_->getRenderer().getViewportHeight());
    }

    std::unique_ptr<desktop::RenderSession> session_;
};

TEST_F(SpriteToGreyRenderTest, GreyedSpritesAndImageViewsKeepTheirBrightnessThroughOneSharedProgram) {
    // Begins before the first scene object is made, so lines logged while creating, greying and
    // drawing are all collected; the loop at the end turns each into a failure.
    testing_support::LogCapture log;
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* colour = engine::Sprite::createWithSpriteFrameName("red.png");
    // Centred on x 300, 640 and 980 and 100 wide, the pictures span 250 to 350, 590 to 690 and 930
    // to 1030. None overlaps another, so each probe reads a single picture.
    colour->setPosition(300, 360);
    engine::Sprite* grey = engine::Sprite::createWithSpriteFrameName("red.png");
    grey->setPosition(640, 360);
    engine::ui::ImageView* image = engine::ui::ImageView::create("red.png");
    image->setPosition({980, 360});
    for (engine::Node* node :
         {static_cast<engine::Node*>(colour), static_cast<engine::Node*>(grey), static_cast<engine::Node*>(image)}) {
        scene->addChild(node);
    }
    spriteToGrey(grey);
    spriteToGrey(image);

    const FrameProbe frame = draw(scene);
    ASSERT_TRUE(frame.valid());
    // The weighted sum is 68.77 + 23.48 + 4.56 = 96.81, rounded to 97, and all three channels have
    // to carry it.
    const Color3B expectedGrey{kRedAsGrey, kRedAsGrey, kRedAsGrey};
    // The untouched sprite is the control: it uses the same frame as the grey ones, so greying
    // that altered the shared texture would show here. The 3 leaves room for rounding while
    // drawing.
    EXPECT_TRUE(FrameProbe::near(frame.at({300, 360}), kRed, 3)) << describe(frame.at({300, 360}));
    EXPECT_TRUE(FrameProbe::near(frame.at({640, 360}), expectedGrey, 3)) << describe(frame.at({640, 360}));
    EXPECT_TRUE(FrameProbe::near(frame.at({980, 360}), expectedGrey, 3)) << describe(frame.at({980, 360}));
    // Two pictures without a program would compare equal as well; the pixel checks above are what
    // show that the greying took place.
    EXPECT_EQ(grey->getShaderProgram(), image->getInnerSprite()->getShaderProgram())
        << "every grey picture shares one program";
    for (const std::string& line : log.lines) ADD_FAILURE() << "unexpected log: " << line;
}

} // namespace
