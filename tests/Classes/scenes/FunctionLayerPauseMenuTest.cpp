/*
 * Drives the pause menu of a level in play through the HUD's own button handler and reads back
 * visibility, opacity, height and enabled state. SetUp opens the game on a long chart and installs
 * a pauseCallback that logs each request in pauses before passing it on to Game::pauseGame. The
 * menu stays shut during the intro, so tests that open it call passIntro first, then click and
 * step a fixed time to look at the animation part way. Opening asks for the pause at once, while
 * closing asks for the resume only when the menu has gone.
 */
#include "scenes/FunctionLayer.h"

#include "GameSceneFixture.h"

#include "engine/ui/Button.h"

#include <array>
#include <string>
#include <vector>

namespace {

using testing_support::GameSceneFixture;

constexpr std::array<const char*, 4> kMenuButtons = {"resumeButton", "retryButton", "songsButton", "homeButton"};

// The pause menu of a game in play: a chart long enough never to end.
class FunctionLayerPauseMenuTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        std::string chart;
        // Gives 400 events; writeChart completes each with a silent accompaniment, so they become
        // "1/0|0/0|" and so on.
        for (int i = 0; i < 200; ++i) chart += "1/|0/|";
        writeChart(chart);
        openGame();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use hud()
        // without checking it again.
        ASSERT_NE(hud(), nullptr);
        // The request is logged before it is forwarded, and game() is looked up at the time of the
        // call instead of being captured here.
        hud()->pauseCallback = [this](bool pause) {
            pauses.push_back(pause);
            game()->pauseGame(pause);
        };
    }

    engine::Node* node(const std::string& name) const { return hud()->findDescendantByName(name); }
    engine::ui::Button* button(const std::string& name) const { return dynamic_cast<engine::ui::Button*>(node(name)); }
    // Calls the handler directly, so no touch has to land on the button; that is how the sound
    // test can press menu buttons while the menu is closed.
    void press(const std::string& name, engine::ui::TouchEventType type) { hud()->buttonTouch(button(name), type); }
    // No frame passes between the two phases or after them, so a check right after click sees the
    // state before any animation has moved.
    void click(const std::string& name) {
        press(name, engine::ui::TouchEventType::Began);
        press(name, engine::ui::TouchEventType::Ended);
    }
    // Counts over the whole trace of the harness, so the number grows through a test: opening
    // twice gives 2.
    int adsShown() const {
        int count = 0;
        for (const std::string& method : bridgeMethods()) count += method == "showAdsInPause";
        return count;
    }
    // Goes through the harness's input, unlike click. A failed ASSERT returns from this helper
    // only; the calling test carries on.
    void tapAndExpectScene(const std::string& name, const std::string& scene) {
        ASSERT_TRUE(harness->tap(name)) << name;
        step(2);
        EXPECT_EQ(harness->runningSceneName(), scene);
    }
    int soundsPlayed() const { return static_cast<int>(harness->traced("sound").size()); }

    std::vector<bool> pauses;
};

TEST_F(FunctionLayerPauseMenuTest, TheMenuStartsClosed) {
    EXPECT_FALSE(node("pauseNode")->isVisible());
    EXPECT_EQ(node("shelter")->getOpacity(), 0);
    EXPECT_EQ(node("bottomBar")->getOpacity(), 0);
    for (const char* name : kMenuButtons) {
        EXPECT_FLOAT_EQ(node(name)->getPositionY(), FunctionLayer::kMenuButtonHiddenY) << name;
        EXPECT_EQ(node(name)->getOpacity(), 0) << name;
    }
}

TEST_F(FunctionLayerPauseMenuTest, NothingOpensTheMenuDuringTheIntro) {
    // One second is half of the intro, which starts the song at two. Both ways in are tried, the
    // direct call and the back key, and the empty log shows that the request never reached the
    // callback.
    stepSeconds(1.0f);
    hud()->showPauseMenu(true);
    pressBack();
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(node("pauseNode")->isVisible());
    EXPECT_EQ(adsShown(), 0);
}

TEST_F(FunctionLayerPauseMenuTest, OpeningPausesAtOnceAndRaisesTheButtonsOneAfterAnother) {
    ASSERT_TRUE(passIntro());
    click("pauseButton");
    EXPECT_EQ(pauses, std::vector<bool>{true}) << "before any animation";
    EXPECT_TRUE(game()->getIsPause());
    EXPECT_EQ(adsShown(), 1);
    EXPECT_TRUE(node("pauseNode")->isVisible());
    // The button is disabled while the menu is open, so the disabled frame has to change along
    // with the normal one.
    EXPECT_EQ(button("pauseButton")->getNormalFrameName(), "function_resume_button.png");
    EXPECT_EQ(button("pauseButton")->getDisabledFrameName(), "function_resume_button.png");
    EXPECT_FALSE(button("pauseButton")->isEnabled());
    for (const char* name : kMenuButtons) EXPECT_TRUE(button(name)->isEnabled()) << name;

    // Checks three moments of the staggered opening: after 15 frames the backdrop is done and the
    // last button has not moved, after 27 the first button is up, after 45 all four are.
    stepSeconds(0.25f);
    EXPECT_EQ(node("shelter")->getOpacity(), 255);
    EXPECT_EQ(node("bottomBar")->getOpacity(), 204);
    EXPECT_FLOAT_EQ(node("homeButton")->getPositionY(), FunctionLayer::kMenuButtonHiddenY) << "still waiting";
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(node("resumeButton")->getPositionY(), FunctionLayer::kMenuButtonShownY);
    stepSeconds(0.3f);
    for (const char* name : kMenuButtons) {
        EXPECT_FLOAT_EQ(node(name)->getPositionY(), FunctionLayer::kMenuButtonShownY) << name;
        EXPECT_EQ(node(name)->getOpacity(), 255) << name;
    }
}

TEST_F(FunctionLayerPauseMenuTest, TappingThePauseButtonOpensTheMenu) {
    ASSERT_TRUE(passIntro());
    // A tap through the input also proves that the button is enabled and wired to the handler,
    // which click takes for granted.
    ASSERT_TRUE(harness->tap("pauseButton"));
    step(2);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_TRUE(node("pauseNode")->isVisible());
}

TEST_F(FunctionLayerPauseMenuTest, ResumingWaitsForTheMenuToClose) {
    ASSERT_TRUE(passIntro());
    click("pauseButton");
    stepSeconds(1.0f);
    click("resumeButton");
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_TRUE(button("pauseButton")->isEnabled());
    EXPECT_EQ(button("pauseButton")->getNormalFrameName(), "function_pause_button.png");
    for (const char* name : kMenuButtons) EXPECT_FALSE(button(name)->isEnabled()) << name;
    // Brackets the end of the closing animation: 45 frames after the click the resume is still
    // held back, 6 frames later it has been sent.
    stepSeconds(0.75f);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_TRUE(node("pauseNode")->isVisible());
    stepSeconds(0.1f);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(node("pauseNode")->isVisible());
    EXPECT_FALSE(game()->getIsPause());
    for (const char* name : kMenuButtons) {
        EXPECT_FLOAT_EQ(node(name)->getPositionY(), FunctionLayer::kMenuButtonHiddenY) << name;
    }
}

TEST_F(FunctionLayerPauseMenuTest, ReopeningWhileClosingKeepsTheGamePaused) {
    ASSERT_TRUE(passIntro());
    click("pauseButton");
    stepSeconds(1.0f);
    hud()->showPauseMenu(false);
    // 24 frames fall inside the closing animation, so its resume is still pending. The full second
    // after reopening is long enough for that resume to fire if reopening had not cancelled it.
    stepSeconds(0.4f);
    hud()->showPauseMenu(true);
    stepSeconds(1.0f);
    EXPECT_TRUE(node("pauseNode")->isVisible());
    EXPECT_TRUE(game()->getIsPause());
    EXPECT_EQ(adsShown(), 2) << "an advertisement every time the menu opens";
}

TEST_F(FunctionLayerPauseMenuTest, PauseAndResumeAreSilentTheOtherButtonsClick) {
    ASSERT_TRUE(passIntro());
    const int before = soundsPlayed();
    press("pauseButton", engine::ui::TouchEventType::Began);
    press("resumeButton", engine::ui::TouchEventType::Began);
    EXPECT_EQ(soundsPlayed(), before);
    press("songsButton", engine::ui::TouchEventType::Began);
    EXPECT_EQ(soundsPlayed(), before + 1);
    stepSeconds(0.05f);
    // The menu is closed and the button starts at opacity 0, so a press fades to a fixed 150 and a
    // release or cancel to 255, whatever the value before.
    EXPECT_EQ(node("songsButton")->getOpacity(), 150);
    press("songsButton", engine::ui::TouchEventType::Cancelled);
    stepSeconds(0.3f);
    EXPECT_EQ(node("songsButton")->getOpacity(), 255);
    EXPECT_NE(game(), nullptr) << "a cancelled press does nothing";
}

TEST_F(FunctionLayerPauseMenuTest, RetryStartsTheSameSongAnewWithAFreshHud) {
    ASSERT_TRUE(passIntro());
    // Scores 300 points and a combo of 1 first, so that the zeros expected below can only come
    // from a new HUD.
    hud()->getButtonState(SoundKeyNode::Perfect, 1.0f);
    Game* first = game();
    click("pauseButton");
    stepSeconds(1.0f);
    tapAndExpectScene("retryButton", "Game");
    ASSERT_NE(game(), first);
    EXPECT_EQ(hud()->getScore(), 0);
    EXPECT_EQ(hud()->getFullScore(), 0);
    EXPECT_EQ(hud()->getComboNum(), 0);
    EXPECT_FALSE(hud()->getIsStarted()) << "the intro plays again";
}

TEST_F(FunctionLayerPauseMenuTest, SongsAndHomeLeaveTheGame) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"songsButton", "LevelSelect"}, Case{"homeButton", "Home"}}) {
        SCOPED_TRACE(c.button);
        // Each case leaves the game scene, so the fixture is rebuilt by hand; the first TearDown
        // drops the harness made by the framework's own SetUp.
        TearDown();
        SetUp();
        ASSERT_TRUE(passIntro());
        click("pauseButton");
        stepSeconds(1.0f);
        tapAndExpectScene(c.button, c.scene);
        // A finished game stores its level, here 1, so level 0 means that no result was handed
        // over.
        EXPECT_EQ(Manager::getEndData().level, 0) << "the abandoned game is not scored";
    }
}

} // namespace
