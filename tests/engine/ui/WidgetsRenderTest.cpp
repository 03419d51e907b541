// Draws every widget kind from one layout through SDL's offscreen GL context
// and probes the pixels. With TESSAVO_WIDGETS_SCREENSHOT=FILE.png set it also
// writes the frame (the README's picture).
#include "platform/desktop/RenderSession.h"

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/PngFile.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/FixturePath.h"
#include "support/FrameProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using engine::Color3B;
using engine::Vec2;
using testing_support::describe;
using testing_support::FrameProbe;

constexpr Color3B kBackdrop{24, 28, 36};
constexpr Color3B kNormal{60, 200, 90};
constexpr Color3B kPressed{240, 150, 40};
constexpr Color3B kDisabled{120, 120, 120};
constexpr Color3B kBar{220, 40, 200};
// Kept apart from kPanel by 20 in blue, more than the tolerance of 8 the probes allow, so one
// cannot pass for the other.
constexpr Color3B kTrack{60, 60, 70};
constexpr Color3B kFill{40, 220, 230};
constexpr Color3B kBorder{40, 80, 230};
constexpr Color3B kCentre{240, 220, 40};
constexpr Color3B kRed{230, 40, 40};
constexpr Color3B kGreen{40, 200, 60};
constexpr Color3B kPanel{70, 70, 90};
constexpr Color3B kRing{250, 250, 250};

// Each digit gets a colour of its own, so a probe can tell which cell was drawn: 3 gives (100,
// 155, 220) and 9 gives (220, 65, 220). Digits 0 to 9 stay within a byte; from 11 on red would
// pass 255 and wrap.
Color3B digitColor(int digit) {
    return {static_cast<std::uint8_t>(40 + 20 * digit), static_cast<std::uint8_t>(200 - 15 * digit),
            static_cast<std::uint8_t>(digit % 2 ? 220 : 60)};
}

// A picture made in code, registered as a sprite frame of its own texture.
void addFrame(const std::string& name, int width, int height, const std::function<Color3B(int x, int y)>& paint) {
    // Filled row by row from y 0, four bytes a pixel with full alpha, so the buffer ends up
    // holding width * height * 4 bytes.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color3B c = paint(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, 255});
        }
    }
    auto* texture = engine::Texture2D::createWithPixels(name, width, height, std::move(pixels));
    const engine::Size size{static_cast<float>(width), static_cast<float>(height)};
    // The frame covers the whole texture, untrimmed and unturned, so layouts can ask for the
    // picture by name as if it came from a sheet.
    engine::SpriteFrameCache::getInstance().addSpriteFrame(
        engine::SpriteFrame::create(texture, {{0, 0}, size}, false, {0, 0}, size), name);
}

void addSolidFrame(const std::string& name, int width, int height, Color3B color) {
    addFrame(name, width, height, [color](int, int) { return color; });
}

class WidgetsRenderTest : public ::testing::Test {
protected:
    // The engine is reset first so that nothing from an earlier test is left in its shared caches.
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        engine::resetEngine();
        engine::FileUtils::getInstance().setResourceRoot(TESSAVO_RESOURCES);
        session_ = desktop::RenderSession::openHidden("widgets render test");
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
        addPictures();
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
            testing_support::fixturePath("animations/testEffect.ExportJson")));
    }

    void TearDown() override {
        // The engine lets go of its objects while the GL session still exists; only then is the
        // session closed. If no session was opened, the reset of the empty pointer does nothing.
        engine::resetEngine();
        session_.reset();
    }

    static void addPictures() {
        addSolidFrame("btn_normal.png", 160, 60, kNormal);
        addSolidFrame("btn_pressed.png", 160, 60, kPressed);
        addSolidFrame("btn_disabled.png", 160, 60, kDisabled);
        addSolidFrame("bar.png", 300, 30, kBar);
        addSolidFrame("track.png", 300, 30, kTrack);
        addSolidFrame("fill.png", 300, 30, kFill);
        addSolidFrame("red.png", 40, 40, kRed);
        addSolidFrame("green.png", 40, 40, kGreen);
        addSolidFrame("ring.png", 40, 40, kRing);
        addSolidFrame("ring_bright.png", 40, 40, kRing);
        addSolidFrame("spark.png", 8, 8, kCentre);
        // The border is 10 pixels on each side around a 10 x 10 centre. Two flat colours make
        // slicing visible: however far the centre is stretched, a point close to the edge must
        // still be border.
        addFrame("bordered.png", 30, 30, [](int x, int y) {
            const bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
            return edge ? kBorder : kCentre;
        });
        // Integer division gives each 20 pixel cell one digit: columns 60 to 79 are all digit 3.
        addFrame("digits.png", 200, 30, [](int x, int) { return digitColor(x / 20); });
    }

    // The showcase layout with a hit effect, the middle button held down.
    FrameProbe drawShowcase() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayoutLoader::load(testing_support::fixturePath("layouts/widgetShowcase.csb")));
        engine::Armature* effect = engine::Armature::create("testEffect");
        effect->setPosition(1180, 120);
        scene->addChild(effect);
        engine::Director::getInstance().runWithScene(scene);
        // Played once the scene is running, so that the steps below advance the animation.
        effect->getAnimation()->play("boom");
        // No Ended follows, so the button under this point is still held when the frame is
        // captured. The touch must be queued before the steps that deliver it.
        engine::Director::getInstance().queueTouch(engine::TouchPhase::Began, 1, {640, 600});
        auto pixels = session_->stepAndCapture(3);
        const int width = session_->getRenderer().getViewportWidth();
        const int height = session_->getRenderer().getViewportHeight();
        // Without the variable getenv returns null and nothing is written. Every test that draws
        // the showcase writes to the same file, so the last one to run leaves its picture there.
        if (const char* out = std::getenv("TESSAVO_WIDGETS_SCREENSHOT")) {
            // A failed write marks the test as failed but still hands the frame back for probing.
            EXPECT_TRUE(engine::writePngFile(out, width, height, pixels)) << out;
        }
        // The pixels are moved away here, so the picture has to be written before this.
        return FrameProbe(std::move(pixels), width, height);
    }

    std::unique_ptr<desktop::RenderSession> session_;
};

struct Probe {
    const char* what;
    Vec2 point;
    Color3B expected;
};

TEST_F(WidgetsRenderTest, EveryWidgetOfTheShowcaseDrawsWhereAndAsItShould) {
    const FrameProbe frame = drawShowcase();
    ASSERT_TRUE(frame.valid());
    // Many rows come in pairs, one point where a widget must draw and one where it must not. The
    // backdrop rows catch missing clipping and a bar that is too long, which a check of the drawn
    // part alone would let through. The digit points lie in 20 point cells, so 1010 and 1030 are
    // neighbours and 1070 is two cells on.
    const Probe probes[] = {
        {"button, normal", {160, 600}, kNormal},
        {"button, disabled", {400, 600}, kDisabled},
        {"button, held down", {640, 600}, kPressed},
        {"loading bar, covered half", {130, 450}, kBar},
        {"loading bar, uncovered half", {350, 450}, kBackdrop},
        {"progress bar, bar", {570, 450}, kFill},
        {"progress bar, track", {840, 450}, kTrack},
        {"atlas digit 3", {1010, 450}, digitColor(3)},
        {"atlas digit 9", {1030, 450}, digitColor(9)},
        {"atlas digit 7", {1070, 450}, digitColor(7)},
        {"image view, nine-slice border", {84, 250}, kBorder},
        {"image view, stretched centre", {200, 250}, kCentre},
        {"clipping panel, background", {480, 210}, kPanel},
        {"clipping panel, child inside", {540, 250}, kRed},
        {"clipping panel, child clipped away", {620, 250}, kBackdrop},
        {"page view, current page", {860, 250}, kGreen},
        {"page view, previous page clipped away", {740, 250}, kBackdrop},
        {"page view, next page clipped away", {1000, 250}, kBackdrop},
        {"armature bone", {1180, 120}, kRing},
    };
    for (const Probe& p : probes) {
        const Color3B got = frame.at(p.point);
        // EXPECT lets the loop go on, so one run reports every widget that is wrong, with the
        // colour found.
        EXPECT_TRUE(FrameProbe::near(got, p.expected, 8)) << p.what << ": " << describe(got);
    }
}

TEST_F(WidgetsRenderTest, TheTextDrawsItsGlyphsInsideItsBox) {
    const FrameProbe frame = drawShowcase();
    int lit = 0;
    // Samples 120 columns, every second one from 860 up to 1098, and adds up the nearly white
    // pixels between heights 580 and 620. The tolerance of 40 also takes in slightly darker pixels
    // at glyph edges.
    for (float x = 860; x < 1100; x += 2) lit += frame.countInColumn(x, 580, 620, {255, 255, 255}, 40);
    // Less than one pixel per sampled column is enough, so gaps between letters do no harm, while
    // an empty box fails.
    EXPECT_GT(lit, 100);
}

} // namespace
