/*
 * Checks the HUD without a game behind it: grades go in as a game would report them, and points,
 * combo, labels, intro and progress dot are read back. Reports come in two kinds, main notes worth
 * up to 300 points that drive the combo, and link children worth up to 250 that leave it alone.
 * The layer runs in a bare scene and time moves only when a test steps the harness, so animations
 * are checked at exact frame counts. The intro runs from the first frame, and the progress dot is
 * followed once it has started the song.
 */
#include "scenes/FunctionLayer.h"

#include "GameSceneFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

#include <string>

namespace {

using testing_support::GameSceneFixture;

// The HUD alone in a running scene, its callbacks recorded.
class FunctionLayerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer = FunctionLayer::create();
        ASSERT_NE(layer, nullptr);
        // The scene's first child is this layer and not a Game, so the base fixture's game() and
        // hud() are null here and its note tracking in step() does nothing.
        scene->addChild(layer);
        // Callback and music time are set before the scene runs, so both are in place when the
        // intro ends.
        layer->startCallback = [this] { ++starts; };
        layer->setMusicTime(10.0f);
        engine::Director::getInstance().runWithScene(scene);
    }

    engine::Node* node(const std::string& name) const { return layer->findDescendantByName(name); }
    std::string scoreText() const {
        auto* text = dynamic_cast<engine::ui::TextAtlas*>(node("scoreNumText"));
        // A missing label gives a text that matches no expectation, so the test fails with a
        // readable message instead of crashing.
        return text ? text->getString() : "(none)";
    }
    std::string comboText() const {
        // The label is looked up among the direct children of comboNode, not in the whole layout
        // as the score label is.
        auto* text = dynamic_cast<engine::ui::TextAtlas*>(node("comboNode")->getChildByName("numText"));
        return text ? text->getString() : "(none)";
    }
    void main(SoundKeyNode::TouchGrade grade, float factor = 1.0f) { layer->getButtonState(grade, factor); }
    void child(SoundKeyNode::TouchGrade grade, float factor = 1.0f) { layer->getButtonStateByLinkChild(grade, factor); }

    FunctionLayer* layer = nullptr;
    int starts = 0;
};

TEST_F(FunctionLayerTest, CountsPointsAndGradesOfEveryReport) {
    main(SoundKeyNode::Perfect, 0.0f);
    main(SoundKeyNode::Good, 0.5f);
    child(SoundKeyNode::Good, 0.0f);
    main(SoundKeyNode::Bad);
    child(SoundKeyNode::Miss);
    // A value outside the four grades still adds 300 to the full score, but gives no points and
    // raises none of the four counters.
    main(static_cast<SoundKeyNode::TouchGrade>(9));
    // Perfect at factor 0 gives 225, Good at 0.5 gives 150 and the child's Good at 0 gives 75;
    // Bad, Miss and the unknown grade give nothing.
    EXPECT_EQ(layer->getScore(), 225 + 150 + 75);
    // The full score grows with every report whatever its grade, 300 for a main note and 250 for a
    // link child, 1700 in all.
    EXPECT_EQ(layer->getFullScore(), 300 + 300 + 250 + 300 + 250 + 300);
    EXPECT_EQ(layer->getPerfectNum(), 1);
    EXPECT_EQ(layer->getGoodNum(), 2);
    EXPECT_EQ(layer->getBadNum(), 1);
    EXPECT_EQ(layer->getMissNum(), 1);
    EXPECT_EQ(layer->getHighestCombo(), 2) << "the link child neither raised nor broke it";
}

TEST_F(FunctionLayerTest, AFlawlessGameScoresExactlyTheFullScoreAndHandsItOver) {
    for (int i = 0; i < 5; ++i) main(SoundKeyNode::Perfect);
    for (int i = 0; i < 3; ++i) child(SoundKeyNode::Perfect);
    // One more main note after the children shows that they did not break the combo: it ends at 6
    // while 9 perfects are counted, and 6 * 300 + 3 * 250 makes 2550.
    main(SoundKeyNode::Perfect);
    EXPECT_EQ(layer->getScore(), layer->getFullScore());
    layer->endGame(0);
    const EndData end = Manager::getEndData();
    EXPECT_EQ(end, (EndData{Manager::getGameLevel(), 2550, 2550, 6, 9, 0, 0, 0}))
        << "the running combo of the main notes counts as the highest";
}

TEST_F(FunctionLayerTest, TheFirstFailureEndsTheComboAndASecondChangesNothing) {
    engine::Node* combo = node("comboNode");
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isVisible()) << "hidden in the layout";
    main(SoundKeyNode::Good);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(comboText(), "1");
    main(SoundKeyNode::Perfect);
    main(SoundKeyNode::Perfect);
    EXPECT_EQ(comboText(), "3");
    main(SoundKeyNode::Miss);
    EXPECT_EQ(layer->getComboNum(), 0);
    EXPECT_EQ(layer->getHighestCombo(), 3);
    // The second failure comes 6 frames into the fade and the check 9 frames after that. A fade of
    // the first failure has had 15 frames by then, a restarted one only 9.
    stepSeconds(0.1f);
    main(SoundKeyNode::Bad);
    EXPECT_EQ(layer->getHighestCombo(), 3);
    stepSeconds(0.15f);
    EXPECT_FALSE(combo->isVisible()) << "the first failure's fade ran on, not restarted";
    main(SoundKeyNode::Perfect);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(comboText(), "1");
}

TEST_F(FunctionLayerTest, TheComboBouncesOnEveryHit) {
    main(SoundKeyNode::Perfect);
    stepSeconds(0.1f);
    // The peak need not fall exactly on a frame, hence the tolerance; by frame 18 the scale must
    // be back at exactly 1, so that bounces do not add up.
    EXPECT_NEAR(node("comboNode")->getScale(), 1.1f, 0.02f);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(node("comboNode")->getScale(), 1.0f);
}

TEST_F(FunctionLayerTest, TheScoreLabelRollsUpToTheScoreWithSixDigits) {
    const std::string layoutText = scoreText();
    step(3);
    EXPECT_EQ(scoreText(), layoutText) << "the layout's text stays until points arrive";
    layer->addScore(345);
    int frames = 0;
    // The limit of 60 frames turns a label that never arrives into a failure instead of an endless
    // loop, and the check in each step catches a roll that overshoots.
    while (layer->getDisplayedScore() != 345 && frames < 60) {
        step();
        ++frames;
        EXPECT_LE(layer->getDisplayedScore(), 345);
    }
    EXPECT_LE(frames, 16) << "within about a quarter of a second";
    EXPECT_EQ(scoreText(), "000345");
}

TEST_F(FunctionLayerTest, TheIntroStartsTheSongAtTwoSecondsAndOnlyThen) {
    auto* pause = dynamic_cast<engine::ui::Button*>(node("pauseButton"));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_FALSE(layer->getIsStarted());
    // 117 frames are just short of the two seconds and 6 more pass them, so the start is pinned to
    // within a tenth of a second. The later three seconds show that it does not repeat.
    stepSeconds(1.95f);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(pause->isEnabled());
    stepSeconds(0.1f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(layer->getIsStarted());
    EXPECT_TRUE(pause->isEnabled());
    stepSeconds(3.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(FunctionLayerTest, TheIntroWordsAndBannerComeAndGo) {
    // Held, so that they can be asked after they have removed themselves.
    std::vector<engine::RefPtr<engine::Sprite>> intro;
    // The sprites sit under functionRoot if the layout has one, otherwise directly under the
    // layer. Children that are not sprites get an empty frame name and are skipped.
    for (engine::Node* child : node("functionRoot") ? node("functionRoot")->getChildren() : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        const std::string frame = sprite ? sprite->getSpriteFrameName() : "";
        if (frame == "function_ready_text.png" || frame == "function_go_text.png" || frame == "function_text_bg.png") {
            intro.push_back(sprite);
        }
    }
    // The indices below rely on the order of the children: ready, go, banner.
    ASSERT_EQ(intro.size(), 3u);
    for (const auto& sprite : intro) {
        EXPECT_EQ(sprite->getLocalZOrder(), 2);
        EXPECT_FLOAT_EQ(sprite->getPositionX(), 640.0f);
        EXPECT_FLOAT_EQ(sprite->getPositionY(), 360.0f);
        EXPECT_EQ(sprite->getOpacity(), 0);
    }
    EXPECT_FLOAT_EQ(intro[2]->getScaleY(), 1.2f) << "the banner starts flat";
    EXPECT_FLOAT_EQ(intro[2]->getScaleX(), 0.0f);
    stepSeconds(0.5f);
    EXPECT_EQ(intro[0]->getOpacity(), 255) << "ready is in";
    EXPECT_EQ(intro[1]->getOpacity(), 0) << "go waits";
    EXPECT_EQ(intro[2]->getOpacity(), 150);
    stepSeconds(1.0f);
    EXPECT_EQ(intro[1]->getOpacity(), 255) << "go is in";
    EXPECT_EQ(intro[0]->getParent(), nullptr) << "ready has gone";
    // This makes 126 frames, just past the start of the song at 120, when all three must have
    // removed themselves.
    stepSeconds(0.6f);
    for (const auto& sprite : intro) EXPECT_EQ(sprite->getParent(), nullptr);
}

TEST_F(FunctionLayerTest, TheProgressDotCrossesTheBarInTheMusicTimeAndStopsWhilePaused) {
    engine::Node* dot = node("progressDot");
    ASSERT_NE(dot, nullptr);
    const float start = dot->getPositionX();
    stepSeconds(2.0f);
    ASSERT_TRUE(layer->getIsStarted());
    stepSeconds(5.0f);
    // With 10 s of music the dot covers 128 units a second, so 5 s give 640. It moves about 2.1
    // units a frame, which makes the tolerance just under two frames.
    EXPECT_NEAR(dot->getPositionX(), start + 640.0f, 4.0f);
    layer->pauseGame();
    const float held = dot->getPositionX();
    stepSeconds(2.0f);
    EXPECT_EQ(dot->getPositionX(), held);
    layer->resumeGame();
    // Together with the 5 s before the pause this is 10.1 s, slightly more than the music lasts,
    // so the exact match also shows that the dot stops at the end of the bar.
    stepSeconds(5.1f);
    EXPECT_FLOAT_EQ(dot->getPositionX(), start + 1280.0f);
}

} // namespace
