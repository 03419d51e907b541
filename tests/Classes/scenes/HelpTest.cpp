/*
 * Runs the help scene in its two modes, as a manual opened from home and as the tutorial before a
 * player's first game. The mode depends on state outside the scene, namely the first-start flag
 * together with a chosen song level, so a test sets that up before it opens the scene. The tests
 * then swipe, tap or let time pass, and read pages, dots, notes and the running scene by node
 * name. The last two fixtures leave out or break the layout, to show that the player can still get
 * out.
 */
#include "scenes/Help.h"

#include "scenes/SoundKeyNode.h"
#include "services/Manager.h"
#include "services/ManagerState.h"

#include "support/LogCapture.h"
#include "support/MenuSceneFixture.h"
#include "support/TempFolder.h"

#include "engine/platform/FileUtils.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HelpTest : public testing_support::MenuSceneFixture {
protected:
    void open() {
        // The extra step lets the scene run one frame before anything is read, so times measured
        // afterwards are one frame ahead of the scene's start.
        run(Help::createScene());
        step();
    }
    // As if the player had picked `level` on the song list, which sends a first game here.
    static void chooseSong(int level) { managerState().gameLevel = level; }

    engine::Node* node(const std::string& name) const { return runningScene()->findDescendantByName(name); }
    // Null when the node is absent or of another type. The tests use the result directly, so they
    // depend on the real layout being loaded.
    engine::ui::PageView* pageView() const { return dynamic_cast<engine::ui::PageView*>(node("pageView")); }
    std::string frameOf(const std::string& name) const {
        auto* sprite = dynamic_cast<engine::Sprite*>(node(name));
        // Returns a readable text instead of failing, so that a comparison prints which sprite was
        // not found.
        return sprite ? sprite->getSpriteFrameName() : "(no " + name + ")";
    }
    std::string backButtonFrame() const {
        auto* button = dynamic_cast<engine::ui::Button*>(node("backButton"));
        return button ? button->getNormalFrameName() : "(no backButton)";
    }
    // Picks the notes out of a page's other children, such as the hand, and keeps the child order.
    // The page itself must exist. The pointers are not owned, and a finished note leaves its page,
    // so ask again after time has passed.
    std::vector<SoundKeyNode*> notesOn(const std::string& page) const {
        std::vector<SoundKeyNode*> notes;
        for (engine::Node* child : node(page)->getChildren()) {
            if (auto* note = dynamic_cast<SoundKeyNode*>(child)) notes.push_back(note);
        }
        return notes;
    }
    // A negative dx moves left, towards the next page. Starting at x 900 leaves room for 400
    // points without leaving the screen.
    void swipe(float dx) { drag({900.0f, 360.0f}, dx, 20); }
};

TEST_F(HelpTest, BeforeAnySongWasChosenItIsNormalModeEvenWithTheFirstStartFlagSet) {
    // The flag alone does not make it the tutorial: with no song chosen there is no game to go on
    // to. Leaving this way must not use the flag up either.
    ASSERT_TRUE(Manager::getIsFirstStartGame());
    open();
    EXPECT_FALSE(Help::isFirstStartMode());
    EXPECT_TRUE(node("dotNode")->isVisible());
    EXPECT_TRUE(pageView()->isEnabled());
    EXPECT_FLOAT_EQ(pageView()->getSwipeThreshold(), 300.0f);
    EXPECT_EQ(backButtonFrame(), "state_back_button.png");
    tapNode(*node("backButton"));
    EXPECT_EQ(harness->runningSceneName(), "Home");
    EXPECT_TRUE(Manager::getIsFirstStartGame());
}

TEST_F(HelpTest, ASwipeOfThreeHundredPointsTurnsThePageAndTheDotsFollow) {
    open();
    // The threshold is 300 points, so 250 falls back to the page and 350 turns it. The half second
    // after each swipe lets the page come to rest before the index is read.
    swipe(-250.0f);
    stepSeconds(0.5f);
    EXPECT_EQ(pageView()->getCurrentPageIndex(), 0) << "too short";
    swipe(-350.0f);
    stepSeconds(0.5f);
    EXPECT_EQ(pageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(frameOf("dot1"), "state_dot.png");
    EXPECT_EQ(frameOf("dot2"), "state_dot_selected.png");
    EXPECT_EQ(frameOf("number"), "state_2_text.png");
}

TEST_F(HelpTest, InFirstStartModeThePagesTurnByThemselvesEveryFourSecondsAndCannotBeSwiped) {
    chooseSong(5);
    open();
    EXPECT_TRUE(Help::isFirstStartMode());
    EXPECT_FALSE(node("dotNode")->isVisible());
    EXPECT_FALSE(pageView()->isEnabled());
    EXPECT_EQ(backButtonFrame(), "state_skip_button.png");

    swipe(-400.0f);
    EXPECT_EQ(pageView()->getCurrentPageIndex(), 0) << "no swiping";
    stepSeconds(3.25f - 22.0f / 60.0f); // the swipe took 22 frames
    EXPECT_LT(pageView()->getOpacity(), 255) << "fading out after 3 s";
    EXPECT_EQ(pageView()->getCurrentPageIndex(), 0);
    // This brings the time to about 3.55 s. The page is swapped between 3.25 s and here, while it
    // is faded out, and by 4.05 s it is fully visible again.
    stepSeconds(0.3f);
    EXPECT_EQ(pageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(frameOf("number"), "state_2_text.png");
    stepSeconds(0.5f);
    EXPECT_EQ(pageView()->getOpacity(), 255);
    // Each further 4 s lands at the same point of the next page's turn, just after its fade-in, at
    // about 8 s and then 12 s.
    stepSeconds(4.0f);
    EXPECT_EQ(pageView()->getCurrentPageIndex(), 2);
    EXPECT_EQ(frameOf("number"), "state_3_text.png");
    stepSeconds(4.0f);
    EXPECT_EQ(pageView()->getCurrentPageIndex(), 0) << "after the third comes the first";
    EXPECT_EQ(frameOf("number"), "state_1_text.png");
}

TEST_F(HelpTest, TheSkipButtonClearsTheFlagAndStartsTheChosenSong) {
    chooseSong(7);
    open();
    tapNode(*node("backButton"));
    EXPECT_FALSE(Manager::getIsFirstStartGame());
    // Clearing the flag must not lose the level, as the song to start is taken from it.
    EXPECT_EQ(Manager::getGameLevel(), 7);
    EXPECT_NE(harness->runningSceneName(), "Home");
}

TEST_F(HelpTest, TheBackKeyInFirstStartModeGoesHomeAndKeepsTheFlagSoTheTutorialComesAgain) {
    chooseSong(4);
    open();
    pressBack();
    EXPECT_EQ(harness->runningSceneName(), "Home");
    EXPECT_TRUE(Manager::getIsFirstStartGame());
    // The flag and level 4 have both survived the way home, so entering help again is still the
    // tutorial.
    Manager::goScene(TsvSceneManage::Help);
    step();
    EXPECT_TRUE(Help::isFirstStartMode()) << "opened from home in between";
    EXPECT_EQ(backButtonFrame(), "state_skip_button.png");
}

TEST_F(HelpTest, TheDemonstrationsUseRealNotesThatNeverSoundAndSetTheirOwnInterval) {
    open();
    // This is the static value that the game reads too. Help replaces it with 0.4 s, so a game has
    // to set its own when it opens.
    EXPECT_FLOAT_EQ(SoundKeyNode::getIntervalTime(), 0.4f);
    const std::vector<SoundKeyNode*> taps = notesOn("page1");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0]->getTag(), 1);
    EXPECT_FLOAT_EQ(taps[0]->getPositionX(), 0.4f * 1280.0f);
    EXPECT_FLOAT_EQ(taps[1]->getPositionY(), 400.0f);
    EXPECT_TRUE(taps[0]->isVisible());
    ASSERT_EQ(notesOn("page2").size(), 1u);
    EXPECT_EQ(notesOn("page2")[0]->soundKeyType, SoundKeyNode::SlideButton);
    const std::vector<SoundKeyNode*> links = notesOn("page3");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->getLinkButtonNumber(), 3) << "the chain has three buttons";

    stepSeconds(12.0f);
    // The notes play their pitch, which names no recording: nothing reaches the speaker.
    EXPECT_TRUE(harness->audio().getPlayedPaths().empty());
    // The page starts with two notes. After 12 s of repeating the demonstration, four leaves room
    // for old and new ones to overlap, but not for finished ones to pile up.
    EXPECT_LE(notesOn("page1").size(), 4u) << "finished notes leave their page";
}

TEST_F(HelpTest, TheHandTracesTheLinkChainButtonByButton) {
    open();
    const std::vector<SoundKeyNode*> links = notesOn("page3");
    ASSERT_EQ(links.size(), 1u);
    engine::Node* page = node("page3");
    engine::Node* hand = page->getChildByName("hand");
    ASSERT_NE(hand, nullptr);
    // Start and button positions are read before any time passes, because the note behind links[0]
    // may finish and leave the page later.
    const engine::Vec2 start = links[0]->getPosition();
    EXPECT_FLOAT_EQ(hand->getPositionY(), start.y - 70.0f);
    EXPECT_EQ(hand->getOpacity(), 0);
    const std::vector<engine::Vec2> buttons = links[0]->getLinkChildPos();
    // The chain has three buttons, but the list leaves out the first, which is the note's own
    // position.
    ASSERT_EQ(buttons.size(), 2u);
    // By now the hand has faded in and risen the 70 points to the first button. It then needs one
    // interval of 0.4 s for each further button.
    stepSeconds(0.9f);
    EXPECT_NEAR(hand->getPositionY(), start.y, 0.5f);
    EXPECT_EQ(hand->getOpacity(), 255);
    stepSeconds(0.4f);
    // getLinkChildPos() gives world positions while the hand is placed within the page, so they
    // have to be converted. This works later on as well because the page is not swiped in between.
    const engine::Vec2 second = page->convertToNodeSpace(buttons[0]);
    EXPECT_NEAR(hand->getPositionX(), second.x, 0.5f);
    EXPECT_NEAR(hand->getPositionY(), second.y, 0.5f);
    stepSeconds(0.4f);
    const engine::Vec2 third = page->convertToNodeSpace(buttons[1]);
    EXPECT_NEAR(hand->getPositionX(), third.x, 0.5f);
    EXPECT_NEAR(hand->getPositionY(), third.y, 0.5f);
}

TEST_F(HelpTest, TheScannerSweepsBetweenEightyAndTheTopBorder) {
    open();
    engine::Node* scanner = node("scanner");
    // One frame has passed since the scene was built: less than 4 points.
    EXPECT_NEAR(scanner->getPositionY(), 80.0f, 4.0f);
    // One way is 450 points in 2 s, or 3.75 per frame. That is also how far the extra frame from
    // open() takes the scanner past its turning point, hence the tolerance of 4.
    stepSeconds(2.0f);
    EXPECT_NEAR(scanner->getPositionY(), 530.0f, 4.0f);
    stepSeconds(2.0f);
    EXPECT_NEAR(scanner->getPositionY(), 80.0f, 4.0f);
    EXPECT_FLOAT_EQ(scanner->getPositionX(), 640.0f);
}

// Neither the layout nor the sprite sheets: every lookup misses.
class HelpWithoutLayoutTest : public testing_support::SceneFixture {};

TEST_F(HelpWithoutLayoutTest, TheSceneSaysWhatIsMissingAndTheBackKeyStillLeaves) {
    // Has to exist before the scene is created, because the messages are written while the layout
    // is being looked up.
    testing_support::LogCapture log;
    run(Help::createScene());
    stepSeconds(5.0f);
    EXPECT_TRUE(log.has({"Help", "pageView", "missing"}));
    pressBack();
    EXPECT_EQ(harness->runningSceneName(), "Home");
}

// One way in which the layout can fail. The name becomes part of the test's name.
struct UnusableLayout {
    const char* name;
    const char* text; // of helpScene.csb; nullptr: no file
};

class HelpUnusableLayoutTest : public testing_support::SceneFixture,
                               public ::testing::WithParamInterface<UnusableLayout> {};

// A first-time player must never be held in a tutorial that cannot be skipped.
TEST_P(HelpUnusableLayoutTest, AFirstStartGoesOnToTheSongAsTheSkipButtonWould) {
    // The folder has to stay in place until the scene has tried to load from it, so it lives for
    // the whole test. With a null text it stays empty and the lookup finds no file.
    testsupport::TempFolder folder;
    if (GetParam().text) folder.write("helpScene.csb", GetParam().text);
    engine::FileUtils::getInstance().addSearchPath(folder.path().string());
    testing_support::LogCapture log;
    // Turns the first start into the tutorial mode; without a level, help would open as the manual
    // and wait for the back key.
    managerState().gameLevel = 3;
    run(Help::createScene());
    ASSERT_TRUE(Help::isFirstStartMode());
    // Nobody taps anything here: the scene has to move on by itself within two frames.
    step(2);
    EXPECT_TRUE(log.has({"Help", "helpScene.csb", "unusable"}));
    EXPECT_FALSE(Manager::getIsFirstStartGame());
    EXPECT_EQ(Manager::getGameLevel(), 3);
    EXPECT_NE(harness->runningSceneName(), "Help");
    EXPECT_NE(harness->runningSceneName(), "Home");
}

// The three rows fail at different stages: no file, text that ends in the middle of the JSON, and
// a valid layout with a page view but no back button. Google Test builds test names from the last
// argument, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HelpUnusableLayoutTest,
    ::testing::Values(UnusableLayout{"NoFile", nullptr}, UnusableLayout{"NotJson", "{\"root\": "},
                      UnusableLayout{"NoSkipButton", R"({"root": {"children": [{"name": "bg", "children": [)"
                                                     R"({"name": "pageView", "kind": "PageView"}]}]}})"}),
    [](const ::testing::TestParamInfo<UnusableLayout>& row) { return std::string(row.param.name); });

} // namespace
