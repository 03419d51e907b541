// Draws the renderer's test scenes through SDL's offscreen GL context and
// probes pixels of what came out.
#include "platform/desktop/RenderSession.h"
#include "platform/headless/RenderTestScenes.h"

#include "support/FrameProbe.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLRenderer.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace sim::test_scene;
using engine::Color3B;
using engine::Vec2;
using testing_support::describe;
using testing_support::FrameProbe;

// Gives each test a reset engine and a hidden window of its own. Tests build a scene, pass it to
// draw(), and probe the captured pixels or read the renderer's statistics for the last frame.
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetEngine();
        session_ = desktop::RenderSession::openHidden("render test");
        ASSERT_TRUE(session_) << "no GL context; run with SDL_VIDEODRIVER=offscreen";
    }

    void TearDown() override {
        // The engine goes first, while the session and its GL context still exist, so what it
        // holds in video memory can be released there.
        engine::resetEngine();
        session_.reset();
        // A sink may capture a test's local variables by reference, so none may stay installed
        // after the test.
        engine::setLogSink({});
    }

    // Makes the scene the running one, steps the given number of frames and wraps the captured
    // pixels. The viewport size is read after stepping, so it describes the frame that was
    // captured.
    FrameProbe draw(engine::Scene* scene, int frames = 2) {
        engine::Director::getInstance().runWithScene(scene);
        auto pixels = session_->stepAndCapture(frames);
        return FrameProbe(std::move(pixels), session_->getRenderer().getViewportWidth(),
                          session_->getRenderer().getViewportHeight());
    }

    FrameProbe drawTestScene(const std::string& name) {
        engine::Scene* scene = sim::createRenderTestScene(name);
        // An ASSERT returns without a value, which a function returning a FrameProbe cannot do, so
        // this is an EXPECT.
        EXPECT_NE(scene, nullptr) << name;
        return draw(scene);
    }

    std::unique_ptr<desktop::RenderSession> session_;
};

// One pixel to look at: a point in design coordinates, the colour it should have, and how far the
// seen colour may differ. The label goes into the failure message.
struct Probe {
    const char* what;
    Vec2 point;
    Color3B expected;
    int tolerance;
};

constexpr Color3B grey(int level) {
    return {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level)};
}

TEST_F(SceneRenderTest, EveryPieceOfTheTestSceneShowsWhereItShould) {
    const Vec2 panel = kPanelOrigin;
    const Vec2 clip = kClipOrigin;
    // Many probes work in pairs that bracket an edge. The clipped child shows at 190 and is gone
    // at 210, so the cut lies between them. The turned sprite is seen 62 to the right of its
    // centre but not at (46, 46), about 65 away on the diagonal, which rules out an upright one.
    // The card shows at +45 and -35 but not at -80, so it really is foreshortened.
    const Probe probes[] = {
        {"empty background", {40.0f, 40.0f}, kBackground, 2},
        {"sprite centre", kSpriteCentre, kSpriteColor, 2},
        {"just outside the sprite", kSpriteCentre + Vec2(56.0f, 0.0f), kBackground, 2},
        {"tinted sprite centre", kRotatedCentre, kRotatedTint, 2},
        {"turned sprite reaches past its upright edge", kRotatedCentre + Vec2(62.0f, 0.0f), kRotatedTint, 4},
        {"turned sprite leaves its upright corner", kRotatedCentre + Vec2(46.0f, 46.0f), kBackground, 2},
        {"nine-slice left cap keeps its 10 pixels", panel + Vec2(5.0f, 75.0f), kPanelBorder, 4},
        {"nine-slice bottom cap keeps its 10 pixels", panel + Vec2(150.0f, 5.0f), kPanelBorder, 4},
        {"nine-slice corner", panel + Vec2(295.0f, 145.0f), kPanelBorder, 4},
        {"nine-slice centre stretches, caps do not", panel + Vec2(35.0f, 75.0f), kPanelCentre, 6},
        {"nine-slice middle", panel + Vec2(150.0f, 75.0f), kPanelCentre, 4},
        {"clipped child inside the panel", clip + Vec2(190.0f, 50.0f), kClipChild, 2},
        {"clipped child beyond the panel", clip + Vec2(210.0f, 50.0f), kBackground, 2},
        {"clipped child far beyond the panel", clip + Vec2(300.0f, 50.0f), kBackground, 2},
        {"turned card centre", kCardCentre, kCardColor, 2},
        {"turned card is narrower than flat", kCardCentre + Vec2(-80.0f, 0.0f), kBackground, 2},
        {"turned card, near side", kCardCentre + Vec2(45.0f, 0.0f), kCardColor, 2},
        {"turned card, far side", kCardCentre + Vec2(-35.0f, 0.0f), kCardColor, 2},
        {"grey shader turns red to its NTSC grey", kGreyCentre, grey(97), 3},
    };
    FrameProbe frame = drawTestScene("all");
    // Stops here if the capture failed, since every probe below would then fail for the same
    // reason.
    ASSERT_TRUE(frame.valid());
    for (const Probe& probe : probes) {
        Color3B seen = frame.at(probe.point);
        EXPECT_TRUE(FrameProbe::near(seen, probe.expected, probe.tolerance))
            << probe.what << ": saw " << describe(seen) << ", expected " << describe(probe.expected);
    }
}

TEST_F(SceneRenderTest, ACardTurnedAboutTheVerticalAxisShowsPerspective) {
    FrameProbe frame = drawTestScene("card");
    // Turned 60°, the right edge comes towards the eye: it stands taller on
    // screen than the left edge, which goes away.
    float bottom = kCardCentre.y - kCardSize;
    // The column searched reaches kCardSize both above and below the centre, which leaves room for
    // a near edge drawn taller than the flat card.
    float top = kCardCentre.y + kCardSize;
    int near = frame.countInColumn(kCardCentre.x + 50.0f, bottom, top, kCardColor);
    int far = frame.countInColumn(kCardCentre.x - 38.0f, bottom, top, kCardColor);
    EXPECT_GT(near, 215);
    EXPECT_LT(far, 190);
    // The lower bound keeps a column that misses the card, or only grazes it, from passing as a
    // short far edge.
    EXPECT_GT(far, 150);
}

TEST_F(SceneRenderTest, EachDigitOfANumberLabelComesFromItsOwnCell) {
    FrameProbe frame = drawTestScene("number");
    const std::string text = kNumberText;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The middle of cell i is i + 0.5 cells from the label's origin: the third character, i =
        // 2, is sampled 2.5 digit widths along and half a digit height up.
        Vec2 cellCentre = kNumberOrigin + Vec2((static_cast<float>(i) + 0.5f) * kDigitWidth, kDigitHeight / 2.0f);
        // Subtracting '0' turns the character into its digit, so '7' asks for the colour of 7.
        // This holds only while the text consists of digits.
        Color3B expected = digitColor(text[i] - '0');
        Color3B seen = frame.at(cellCentre);
        EXPECT_TRUE(FrameProbe::near(seen, expected, 2))
            << "character " << i << " '" << text[i] << "': saw " << describe(seen);
    }
}

TEST_F(SceneRenderTest, TextIsDrawnInsideItsMeasuredBox) {
    engine::Scene* scene = sim::createRenderTestScene("label");
    auto* label = scene->getChildByName<engine::Label>("label");
    ASSERT_NE(label, nullptr);
    engine::Rect box = label->getBoundingBox();
    // An empty or tiny box would make the scan below meaningless, so the measured width is checked
    // before anything is drawn.
    ASSERT_GT(box.size.width, 100.0f);
    FrameProbe frame = draw(scene);
    const Color3B white = Color3B::white();
    int inside = 0;
    int outside = 0;
    // Walks the box and a margin of 20 around it in steps of one design unit, so glyphs that spill
    // over any side are met and counted as outside.
    for (float y = box.origin.y - 20.0f; y < box.origin.y + box.size.height + 20.0f; y += 1.0f) {
        for (float x = box.origin.x - 20.0f; x < box.origin.x + box.size.width + 20.0f; x += 1.0f) {
            // The wide tolerance also counts the slightly darker pixels at the smoothed edges of
            // glyphs, which are the likeliest to cross the box.
            if (!FrameProbe::near(frame.at({x, y}), white, 60)) continue;
            bool within = box.containsPoint({x, y});
            inside += within ? 1 : 0;
            outside += within ? 0 : 1;
        }
    }
    EXPECT_GT(inside, 500) << "the glyphs should cover part of the box";
    EXPECT_EQ(outside, 0) << "nothing may be drawn outside the measured box";
}

TEST_F(SceneRenderTest, ABrokenShaderIsLoggedAndItsSpriteDrawsNothing) {
    std::string logged;
    // Installed before the program is made and drawn, so the message is caught whichever of the
    // two steps compiles the shader.
    engine::setLogSink([&logged](std::string_view, std::string_view text) { logged += std::string(text) + "\n"; });
    engine::Scene* scene = sim::createRenderTestScene("sprite");
    auto* sprite = scene->getChildByName<engine::Sprite>("sprite");
    // The fragment source uses the undeclared name `oops`, so it cannot compile; the vertex source
    // is the engine's own, which leaves the fragment stage as the one to blame.
    sprite->setShaderProgram(engine::ShaderProgram::createWithSources(
        "broken", engine::ShaderProgram::positionTextureColorVertexSource(), "void main() { gl_FragColor = oops; }"));
    // Three frames give a message repeated per frame the chance to appear.
    FrameProbe frame = draw(scene, 3);
    EXPECT_NE(logged.find("\"broken\": fragment shader does not compile"), std::string::npos) << logged;
    // The second search starts one character past the first match, so finding nothing means the
    // message occurs exactly once.
    EXPECT_EQ(logged.find("does not compile", logged.find("does not compile") + 1), std::string::npos)
        << "logged once, not every frame";
    EXPECT_TRUE(FrameProbe::near(frame.at(kSpriteCentre), kBackground, 2));
    // The sink refers to the local `logged`, so it is removed before that string is destroyed.
    engine::setLogSink({});
}

TEST_F(SceneRenderTest, SpritesOfOneTextureDrawInOneCall) {
    engine::Scene* scene = engine::Scene::create();
    // Two by two pixels of four bytes make 16 bytes, all 255: an opaque white picture.
    auto* texture = engine::Texture2D::createWithPixels("one", 2, 2, std::vector<std::uint8_t>(16, 255));
    auto* frame = engine::SpriteFrame::create(texture, {{0, 0}, {2, 2}}, false, {0, 0}, {2, 2});
    for (int i = 0; i < 300; ++i) {
        auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
        // Ten rows of thirty, 40 apart: the last sprite, i = 299, is placed at (1160, 360), so all
        // of them have their centres within the 1280 × 720 view.
        sprite->setPosition(static_cast<float>(i % 30) * 40.0f, static_cast<float>(i / 30) * 40.0f);
        scene->addChild(sprite);
    }
    // A colour layer in between breaks the batch: one call before, one for it, one after.
    scene->addChild(engine::LayerColor::create({0, 0, 0, 128}, 10, 10), 1);
    // The z orders 1 and 2 fix the drawing order: 300 sprites, the layer, then this sprite. It has
    // the same texture as the first run but can't join it without being drawn under the layer. The
    // quads add up to 300 + 1 + 1.
    scene->addChild(engine::Sprite::createWithSpriteFrame(frame), 2);
    draw(scene, 1);
    engine::FrameStats stats = session_->getRenderer().getLastFrameStats();
    EXPECT_EQ(stats.drawCalls, 3u);
    EXPECT_EQ(stats.quads, 302u);
}

// Draws its subtree clipped to `clip` (design coordinates).
class ClipNode : public engine::Node {
public:
    // The new node belongs to the autorelease pool, so the caller has to add it to a parent, or
    // retain it, to keep it.
    static ClipNode* create(const engine::Rect& clip) {
        auto* node = new ClipNode();
        node->clip_ = clip;
        node->autorelease();
        return node;
    }
    void visit(engine::Renderer& renderer, const engine::DrawState& parentState) override {
        // The push and the pop enclose the whole visit of the children. Without the pop, siblings
        // visited later would be cut as well, which the probe after the clip would show.
        renderer.pushClip(clip_);
        engine::Node::visit(renderer, parentState);
        renderer.popClip();
    }

private:
    engine::Rect clip_;
};

// The scale assumes a frame 2 pixels wide: a side of 100 gives a scale of 50.
engine::Sprite* whiteSquare(engine::SpriteFrame* frame, Vec2 centre, float side) {
    auto* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(centre);
    sprite->setScale(side / 2.0f);
    return sprite;
}

TEST_F(SceneRenderTest, OnlyTheClippedRunOfOneTextureIsCut) {
    auto* texture = engine::Texture2D::createWithPixels("one", 2, 2, std::vector<std::uint8_t>(16, 255));
    auto* frame = engine::SpriteFrame::create(texture, {{0, 0}, {2, 2}}, false, {0, 0}, {2, 2});
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(whiteSquare(frame, {200, 360}, 100));
    // Its left half only.
    ClipNode* clip = ClipNode::create({{550, 300}, {50, 120}});
    // The square spans x from 550 to 650 and the clip ends at 600, so 575 shows white and 625
    // shows the background.
    clip->addChild(whiteSquare(frame, {600, 360}, 100));
    scene->addChild(clip);
    scene->addChild(whiteSquare(frame, {1000, 360}, 100));
    FrameProbe frameDrawn = draw(scene, 1);
    const Probe probes[] = {
        {"before the clip", {200, 360}, grey(255), 2},
        {"clipped square, inside the clip", {575, 360}, grey(255), 2},
        {"clipped square, outside the clip", {625, 360}, grey(0), 2},
        {"after the clip", {1000, 360}, grey(255), 2},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(FrameProbe::near(frameDrawn.at(p.point), p.expected, p.tolerance))
            << p.what << ": " << describe(frameDrawn.at(p.point));
    }
    // All three squares share a texture, yet a clip applies to a whole draw call, so the runs
    // before, inside and after it can't be merged.
    EXPECT_EQ(session_->getRenderer().getLastFrameStats().drawCalls, 3u);
}

TEST_F(SceneRenderTest, AFrameOfMoreQuadsThanOneUploadHoldsDrawsThemAll) {
    auto* texture = engine::Texture2D::createWithPixels("one", 2, 2, std::vector<std::uint8_t>(16, 255));
    auto* frame = engine::SpriteFrame::create(texture, {{0, 0}, {2, 2}}, false, {0, 0}, {2, 2});
    engine::Scene* scene = engine::Scene::create();
    // Ten quads more than one upload takes, hence the two draw calls expected below.
    constexpr int kQuads = 16384 + 10;
    for (int i = 0; i + 1 < kQuads; ++i) scene->addChild(whiteSquare(frame, {20, 20}, 2));
    // Added last, so it falls into the second upload; if the overflow were dropped, the centre of
    // the screen would stay empty.
    scene->addChild(whiteSquare(frame, {640, 360}, 100));
    FrameProbe frameDrawn = draw(scene, 1);
    EXPECT_TRUE(FrameProbe::near(frameDrawn.at({640, 360}), grey(255), 2)) << describe(frameDrawn.at({640, 360}));
    engine::FrameStats stats = session_->getRenderer().getLastFrameStats();
    EXPECT_EQ(stats.quads, static_cast<std::size_t>(kQuads));
    EXPECT_EQ(stats.drawCalls, 2u);
}

TEST_F(SceneRenderTest, AClearColourOrViewportChangedBetweenFramesHoldsFromTheNextFrame) {
    auto* texture = engine::Texture2D::createWithPixels("one", 2, 2, std::vector<std::uint8_t>(16, 255));
    auto* frame = engine::SpriteFrame::create(texture, {{0, 0}, {2, 2}}, false, {0, 0}, {2, 2});
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(whiteSquare(frame, {640, 360}, 100));
    engine::GLRenderer& renderer = session_->getRenderer();
    // Set before the first frame is drawn, so that the frame is cleared with it.
    renderer.setClearColor({200, 0, 0, 255});
    FrameProbe red = draw(scene, 1);
    EXPECT_TRUE(FrameProbe::near(red.at({100, 100}), {200, 0, 0}, 2)) << describe(red.at({100, 100}));
    EXPECT_TRUE(FrameProbe::near(red.at({640, 360}), grey(255), 2)) << describe(red.at({640, 360}));

    // The same scene into the lower left quarter of the window, on blue.
    renderer.setClearColor({0, 0, 200, 255});
    renderer.setViewportSize(640, 360);
    // Steps the session directly, because the scene is already running. The probe gets the new
    // size, so the same design points still serve: (640, 360) is now pixel (320, 180).
    FrameProbe quarter(session_->stepAndCapture(1), 640, 360);
    EXPECT_TRUE(FrameProbe::near(quarter.at({100, 100}), {0, 0, 200}, 2)) << describe(quarter.at({100, 100}));
    EXPECT_TRUE(FrameProbe::near(quarter.at({640, 360}), grey(255), 2)) << describe(quarter.at({640, 360}));
}

TEST_F(SceneRenderTest, TheWindowFollowsFullscreenAndBack) {
    desktop::DesktopGLView& view = session_->getView();
    view.setFullscreen(true);
    // The session is brought in line with the window after each change, before the view's state is
    // read.
    session_->syncWithWindow();
    EXPECT_TRUE(view.isFullscreen());
    view.toggleFullscreen();
    session_->syncWithWindow();
    EXPECT_FALSE(view.isFullscreen());
    // Leaving fullscreen has to restore the frame size as well as the flag.
    EXPECT_EQ(view.getFrameSize(), (engine::Size{1280.0f, 720.0f}));
}

} // namespace
