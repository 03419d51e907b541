/*
 * Drives a running level select scene with taps, drags, page requests and the back key, and checks
 * the carousel, the record area, the dialogs and the saved progress. Tests that need special
 * progress write it to Manager before opening the scene, because the first page and the locks
 * follow from it. Pages and cards count from 0 but songs and Manager's levels from 1, so card 3 is
 * song 4, and card 25 is the "more songs" card behind the 25 songs. Turns and fades advance with
 * the stepped frames, so they can be checked half way.
 */
#include "scenes/LevelSelect.h"

#include "scenes/CarouselPlacement.h"
#include "scenes/LevelCard.h"
#include "scenes/LevelInfoDialogLayer.h"
#include "scenes/UnlockDialogLayer.h"
#include "services/Manager.h"

#include "support/LogCapture.h"
#include "support/MenuSceneFixture.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingPanel.h"
#include "engine/ui/TextAtlas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A point on the carousel away from the focused card's button.
const engine::Vec2 kDragStart{400.0f, 300.0f};

class LevelSelectTest : public testing_support::MenuSceneFixture {
protected:
    // Must run before the card helpers, which go through levelSelect. The cast expects the
    // LevelSelect layer to be the scene's first child.
    void open() {
        run(LevelSelect::createScene());
        levelSelect = dynamic_cast<LevelSelect*>(runningScene()->getChildren().front());
        ASSERT_NE(levelSelect, nullptr);
        step();
    }

    engine::Node* card(int index) const { return levelSelect->getLevelCards().at(static_cast<std::size_t>(index)); }
    // Looks the button up anew on each call. After an unlock it therefore finds the start button
    // that took the lock's place, where a kept pointer would be stale.
    engine::ui::Button* cardButton(int index) const {
        return card(index)->getChildByName<engine::ui::Button>(level_card::kButton);
    }
    engine::Node* node(const std::string& name) const { return runningScene()->findDescendantByName(name); }
    engine::ui::Widget* widget(const std::string& name) const { return dynamic_cast<engine::ui::Widget*>(node(name)); }
    // Searches below the given bar, as the level bar and the notes bar each hold a child named
    // numText and a search from the scene couldn't tell them apart.
    std::string numberIn(const std::string& bar) const {
        auto* text = dynamic_cast<engine::ui::TextAtlas*>(node(bar)->findDescendantByName("numText"));
        return text ? text->getString() : "(no numText)";
    }
    std::string atlasText(const std::string& name) const {
        auto* text = dynamic_cast<engine::ui::TextAtlas*>(node(name));
        return text ? text->getString() : "(no " + name + ")";
    }
    // Open songs carry no such label, so for them this returns the "(no levelText)" string.
    std::string requiredLevelOn(int index) const {
        auto* label = card(index)->getChildByName<engine::Label>(level_card::kLevelText);
        return label ? label->getString() : "(no levelText)";
    }
    // Every card stands where the carousel places it for the current page.
    void expectCardsInPlace() const {
        // Compares with placeCard for the current page, hidden cards included. This holds only
        // once a turn has ended, since during one the cards stand between two places.
        const int page = levelSelect->getCurrentPage();
        for (int i = 0; i < kCarouselCardCount; ++i) {
            const CardPlacement place = placeCard(i, page);
            EXPECT_NEAR(card(i)->getPositionX(), place.x, 0.01f) << "card " << i;
            EXPECT_NEAR(card(i)->getRotation3D().y, place.turnY, 0.01f) << "card " << i;
        }
    }

    LevelSelect* levelSelect = nullptr;
};

// The required level fits half the song number, rounded down: songs 4 and 5 need level 2, songs 24
// and 25 need level 12.
TEST_F(LevelSelectTest, FreshProgressFocusesSongThreeAndShowsTheLevelsThatUnlockTheRest) {
    open();
    EXPECT_EQ(levelSelect->getCurrentPage(), 2);
    EXPECT_EQ(requiredLevelOn(3), "2");
    EXPECT_EQ(requiredLevelOn(4), "2");
    EXPECT_EQ(requiredLevelOn(23), "12");
    EXPECT_EQ(requiredLevelOn(24), "12");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card(i)->getChildByName(level_card::kLevelText), nullptr) << "song " << i + 1;
        EXPECT_NE(card(i)->getChildByName(level_card::kGradeSlot), nullptr) << "song " << i + 1;
        EXPECT_EQ(cardButton(i)->getNormalFrameName(), kStartButtonFrame) << "song " << i + 1;
    }
    EXPECT_EQ(cardButton(3)->getNormalFrameName(), kLockButtonFrame);
    // The 25 songs and the "more songs" card.
    EXPECT_EQ(levelSelect->getLevelCards().size(), 26u);
    EXPECT_EQ(numberIn("levelBarButton"), "1");
    EXPECT_EQ(numberIn("notesBarButton"), "50");
}

TEST_F(LevelSelectTest, TheFirstFocusIsTheLastSongWhenItIsOpenElseTheSongBeforeTheFirstLockedOne) {
    struct Case {
        const char* name;
        std::vector<int> unlocked;
        int page;
    };
    // Song 25 decides first: once it is open it gets the focus, whatever is locked before it.
    // Otherwise the first gap counts: with songs 1 to 4 and 9 open, song 5 is the first locked
    // one, so song 4 on page 3 is focused and song 9 is ignored.
    const Case cases[] = {
        {"all songs open", {}, 24},
        {"only song 25 besides the first three", {25}, 24},
        {"songs 1 to 7", {4, 5, 6, 7}, 6},
        {"songs 1 to 4 and 9", {4, 9}, 3},
    };
    for (const Case& c : cases) {
        // Starts each case from fresh progress, or the unlocks of the case before would remain.
        // The order keeps gtest's own SetUp and TearDown calls around the test in balance.
        TearDown();
        SetUp();
        // An empty list stands for all songs, and the loop after this block then has nothing to
        // do.
        if (c.unlocked.empty()) {
            for (int level = 4; level <= 25; ++level) Manager::unlockLevel(level);
        }
        for (int level : c.unlocked) Manager::unlockLevel(level);
        open();
        EXPECT_EQ(levelSelect->getCurrentPage(), c.page) << c.name;
    }
}

TEST_F(LevelSelectTest, ScrollingPlacesEveryCardAndFadesOutThoseFiveOrMoreStepsAway) {
    open();
    // With true the cards are in place by the next frame; with false, as further down, they travel
    // there.
    levelSelect->scrollToPage(10, true);
    step();
    expectCardsInPlace();
    // One step to the right of page 10. The card is moved, turned almost edge-on and shrunk, and
    // the draw order falls by one for each step, so card 13 gets -3 and nearer cards cover farther
    // ones.
    EXPECT_FLOAT_EQ(card(11)->getPositionX(), 210.0f);
    EXPECT_FLOAT_EQ(card(11)->getRotation3D().y, -86.0f);
    EXPECT_FLOAT_EQ(card(11)->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(card(10)->getScale(), 1.0f);
    EXPECT_EQ(card(10)->getLocalZOrder(), 0);
    EXPECT_EQ(card(13)->getLocalZOrder(), -3);
    // Four steps away is still shown and five is not, on both sides: cards 15 and 5 are each five
    // steps from page 10.
    EXPECT_TRUE(card(14)->isVisible());
    EXPECT_EQ(card(14)->getOpacity(), 255);
    EXPECT_FALSE(card(15)->isVisible());
    EXPECT_FALSE(card(5)->isVisible());

    levelSelect->scrollToPage(11, false);
    // About half of the turn. Card 15 is now four steps from page 11 and fades in, while card 6
    // becomes five steps away and must be hidden at the end.
    step(15);
    EXPECT_TRUE(card(15)->isVisible()) << "a card coming into range shows while it fades in";
    EXPECT_GT(card(15)->getOpacity(), 0);
    EXPECT_LT(card(15)->getOpacity(), 255);
    EXPECT_GT(card(11)->getPositionX(), 0.0f) << "half way to the middle";
    EXPECT_LT(card(11)->getPositionX(), 210.0f);
    step(16);
    expectCardsInPlace();
    EXPECT_EQ(card(15)->getOpacity(), 255);
    EXPECT_FALSE(card(6)->isVisible());
}

// A disabled button keeps a tap on a side card from starting or unlocking a song that isn't in
// focus.
TEST_F(LevelSelectTest, OnlyTheFocusedCardsButtonIsEnabledAndOnlyLocksStayInSightOnTheSides) {
    open();
    EXPECT_TRUE(cardButton(2)->isEnabled());
    EXPECT_FALSE(cardButton(1)->isEnabled());
    EXPECT_FALSE(cardButton(3)->isEnabled());
    EXPECT_EQ(cardButton(1)->getOpacity(), 0) << "a start button on a turned card fades out";
    EXPECT_EQ(cardButton(3)->getOpacity(), 255) << "a lock stays";
}

TEST_F(LevelSelectTest, TheLeftArrowOnTheFirstCardOnlyDisablesItselfAndLikewiseTheRightOneOnTheLast) {
    open();
    levelSelect->scrollToPage(0, true);
    step();
    // Reaching the first page leaves the arrow enabled. It is disabled by the request that would
    // go past the end.
    ASSERT_TRUE(widget("leftPageButton")->isEnabled());
    // The count runs on through the test, so later checks compare with this value.
    const std::size_t clicks = clickCount();
    tapNode(*node("leftPageButton"));
    EXPECT_EQ(levelSelect->getCurrentPage(), 0);
    EXPECT_EQ(clickCount(), clicks) << "no click without a page change";
    EXPECT_FALSE(widget("leftPageButton")->isEnabled());
    EXPECT_TRUE(widget("rightPageButton")->isEnabled());
    // Longer than a turn, so any movement left from the refused request would have ended.
    stepSeconds(0.6f);
    expectCardsInPlace();

    tapNode(*node("rightPageButton"));
    EXPECT_EQ(levelSelect->getCurrentPage(), 1);
    EXPECT_EQ(clickCount(), clicks + 1);
    EXPECT_TRUE(widget("leftPageButton")->isEnabled()) << "a request inside the range enables it again";

    levelSelect->scrollToPage(25, true);
    step();
    const std::size_t atEnd = clickCount();
    tapNode(*node("rightPageButton"));
    EXPECT_EQ(levelSelect->getCurrentPage(), 25);
    EXPECT_EQ(clickCount(), atEnd);
    EXPECT_FALSE(widget("rightPageButton")->isEnabled());
    EXPECT_TRUE(widget("leftPageButton")->isEnabled());
}

// With all songs open, the first focus is song 25 on page 24, the one that has the record set
// here.
TEST_F(LevelSelectTest, TheRecordAreaShowsTheFocusedSongsRecordAndFadesOutForTheMoreSongsCard) {
    for (int level = 4; level <= 25; ++level) Manager::unlockLevel(level);
    Manager::setRecord(25, Record(ScoreGrade::A, 81234, 77, 88));
    open();
    EXPECT_EQ(node("recordNode")->getOpacity(), 0) << "the record fades in after a second";
    // Covers the one second wait and the fade after it.
    stepSeconds(2.1f);
    EXPECT_EQ(node("recordNode")->getOpacity(), 255);
    EXPECT_EQ(atlasText("highScoreNumText"), "81234");
    EXPECT_EQ(atlasText("comboNumText"), "77");
    // The badge appears only with a record: song 25 has one, song 24 is open but has none.
    EXPECT_NE(card(24)->getChildByName(level_card::kGradeBadge), nullptr);
    EXPECT_EQ(card(23)->getChildByName(level_card::kGradeBadge), nullptr);

    levelSelect->scrollToPage(25, false);
    stepSeconds(0.55f);
    EXPECT_EQ(node("recordNode")->getOpacity(), 0);
}

TEST_F(LevelSelectTest, ADragOf79PointsSpringsBackAndOneOf170TurnsTwoPages) {
    open();
    touchAt(engine::TouchPhase::Began, kDragStart);
    step();
    // Ten moves of 7.9 points add up to 79, one frame apart, so the row can follow each of them.
    for (int i = 1; i <= 10; ++i) {
        touchAt(engine::TouchPhase::Moved, kDragStart + engine::Vec2(7.9f * static_cast<float>(i), 0.0f));
        step();
    }
    EXPECT_EQ(levelSelect->getCurrentPage(), 2);
    // The row has moved with the finger while the page is still the old one; after the release it
    // must return to its place.
    EXPECT_NEAR(card(2)->getPositionX(), 79.0f, 0.01f) << "the row follows the finger";
    touchAt(engine::TouchPhase::Ended, kDragStart + engine::Vec2(79.0f, 0.0f));
    step();
    stepSeconds(0.6f);
    EXPECT_EQ(levelSelect->getCurrentPage(), 2);
    expectCardsInPlace();

    const std::size_t clicks = clickCount();
    // A drag to the right goes to lower pages, here from 2 to 0, with one click for each page
    // turned. Drags of 79, 90 and 170 points turn none, one and two pages.
    drag(kDragStart, 170.0f, 34);
    EXPECT_EQ(levelSelect->getCurrentPage(), 0);
    EXPECT_EQ(clickCount(), clicks + 2);
    stepSeconds(0.6f);
    expectCardsInPlace();

    drag(kDragStart, -90.0f);
    EXPECT_EQ(levelSelect->getCurrentPage(), 1) << "a drag to the left turns to the right";
}

TEST_F(LevelSelectTest, ATouchStartingAboveOrBelowTheCarouselNeverMovesIt) {
    open();
    // The starting height alone decides: 611 and 109 lie just outside the band. Each of these
    // drags must leave the page alone, so one open scene serves all four.
    for (float y : {611.0f, 650.0f, 109.0f, 40.0f}) {
        drag({400.0f, y}, 200.0f);
        EXPECT_EQ(levelSelect->getCurrentPage(), 2) << "y " << y;
        EXPECT_FLOAT_EQ(card(2)->getPositionX(), 0.0f) << "y " << y;
    }
    drag({400.0f, 112.0f}, 90.0f);
    EXPECT_EQ(levelSelect->getCurrentPage(), 1) << "just inside the band";
}

// The same 200 points would turn pages if they began beside the button.
TEST_F(LevelSelectTest, ADragStartingOnTheFocusedButtonGoesToTheButtonOnly) {
    open();
    drag(centreOf(*cardButton(2)), 200.0f);
    EXPECT_EQ(levelSelect->getCurrentPage(), 2);
}

TEST_F(LevelSelectTest, TappingTheFocusedOpenSongStartsIt) {
    open();
    tapNode(*cardButton(2));
    // The level handed to the game is the song number, 3 for card 2.
    EXPECT_EQ(Manager::getGameLevel(), 3);
}

TEST_F(LevelSelectTest, TappingTheFocusedLockedSongOffersTheUnlock) {
    open();
    // The locked card has to be focused first, because its button is disabled while it stands at
    // the side.
    levelSelect->scrollToPage(3, true);
    step();
    tapNode(*cardButton(3));
    ASSERT_EQ(levelSelect->getDialogLayers().size(), 1u);
    auto* dialog = dynamic_cast<UnlockDialogLayer*>(levelSelect->getDialogLayers().back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLevel(), 4);
    EXPECT_EQ(dialog->getParent(), levelSelect);
    // Still 0, so the tap on the lock didn't start the song.
    EXPECT_EQ(Manager::getGameLevel(), 0);
}

TEST_F(LevelSelectTest, UnlockingWithNotesTurnsTheCardToColourWhereItStands) {
    // The unlock takes 100 notes: 130 before, 30 after.
    Manager::setNotesNumber(130);
    open();
    levelSelect->scrollToPage(3, true);
    step();
    tapNode(*cardButton(3));
    ASSERT_EQ(levelSelect->getDialogLayers().size(), 1u);
    // Lets the dialog finish coming in before its button is tapped.
    stepSeconds(0.6f);
    tapNode(*node("yesButton"));
    EXPECT_EQ(Manager::getNotesNumber(), 30);
    EXPECT_TRUE(Manager::getIsUnlockLevel(4));
    EXPECT_EQ(numberIn("notesBarButton"), "30") << "shown by the next frame";
    EXPECT_TRUE(levelSelect->getDialogLayers().empty());

    // Lets the change from grey to colour and the dialog's exit run to their ends, as the old
    // parts go only then.
    stepSeconds(1.6f);
    engine::Node* unlocked = card(3);
    EXPECT_EQ(unlocked->getChildByName(level_card::kLevelText), nullptr);
    EXPECT_EQ(unlocked->getChildByName(level_card::kLv), nullptr);
    EXPECT_NE(unlocked->getChildByName(level_card::kGradeSlot), nullptr);
    ASSERT_NE(cardButton(3), nullptr);
    EXPECT_EQ(cardButton(3)->getNormalFrameName(), kStartButtonFrame);
    // The new button must carry the song number in its tag, as the lock did not need to be in
    // colour to do; the tap at the end of the test confirms which song starts.
    EXPECT_EQ(cardButton(3)->getTag(), 4);
    EXPECT_EQ(cardButton(3)->getOpacity(), 255);
    EXPECT_EQ(unlocked->getChildByName(level_card::kImage)->getOpacity(), 255);
    int pictures = 0;
    // Goes through all children because a lookup by name gives just one match and would miss a
    // lock or a second picture left behind.
    for (engine::Node* child : unlocked->getChildren()) {
        if (dynamic_cast<engine::ui::Button*>(child)) {
            EXPECT_EQ(child, cardButton(3)) << "the lock is gone";
        }
        if (child->getName() == level_card::kImage) ++pictures;
    }
    EXPECT_EQ(pictures, 1) << "the grey picture is gone";
    EXPECT_FLOAT_EQ(unlocked->getPositionX(), 0.0f);
    EXPECT_EQ(levelSelect->getCurrentPage(), 3);
    EXPECT_EQ(runningScene()->findDescendantByName("yesButton"), nullptr) << "the dialog removed itself";

    tapNode(*cardButton(3));
    EXPECT_EQ(Manager::getGameLevel(), 4) << "the new start button starts the song";
}

TEST_F(LevelSelectTest, TheBackKeyClosesAnOpenUnlockDialogLikeNoAndThenLeavesForHome) {
    // Enough to pay for the unlock, so the unchanged 500 shows that the back key bought nothing.
    Manager::setNotesNumber(500);
    open();
    levelSelect->scrollToPage(3, true);
    step();
    tapNode(*cardButton(3));
    ASSERT_EQ(levelSelect->getDialogLayers().size(), 1u);
    pressBack();
    EXPECT_TRUE(levelSelect->getDialogLayers().empty());
    EXPECT_EQ(harness->runningSceneName(), "LevelSelect");
    EXPECT_EQ(Manager::getNotesNumber(), 500);
    EXPECT_FALSE(Manager::getIsUnlockLevel(4));
    // Pressed without stepping time in between: only the list of open dialogs may hold back
    // leaving, not a dialog that is still fading.
    pressBack();
    EXPECT_EQ(harness->runningSceneName(), "Home") << "while the dialog may still be fading out";
}

TEST_F(LevelSelectTest, TheLevelBarOpensTheLevelDialogAndTheBackButtonLeavesForHome) {
    open();
    tapNode(*node("levelBarButton"));
    ASSERT_EQ(levelSelect->getDialogLayers().size(), 1u);
    EXPECT_NE(dynamic_cast<LevelInfoDialogLayer*>(levelSelect->getDialogLayers().back()), nullptr);
    pressBack();
    EXPECT_TRUE(levelSelect->getDialogLayers().empty());
    // The dialog has left the list but may still be on screen, so its exit has to end before the
    // button below is tapped.
    stepSeconds(0.6f);
    tapNode(*node("backButton"));
    EXPECT_EQ(harness->runningSceneName(), "Home");
}

// A title of up to 320 points is a label directly on the card. A longer one sits with a copy of
// itself in a clipping panel of that width, and the test tells the two kinds apart by this
// structure.
TEST_F(LevelSelectTest, ShortTitlesStandStillAndLongOnesRunLeftAtFiftyPointsASecond) {
    open();
    std::set<int> still;
    std::set<int> running;
    // One entry per song, leaving out the "more songs" card, which has no title to check. Entries
    // of titles that stand still stay 0 and are not read.
    std::vector<float> startX(kCarouselCardCount - 1, 0.0f);
    for (int i = 0; i < kCarouselCardCount - 1; ++i) {
        if (auto* title = card(i)->getChildByName<engine::Label>(level_card::kTitle)) {
            EXPECT_LE(title->getBoundingBox().size.width, 320.0f) << "song " << i + 1;
            EXPECT_FLOAT_EQ(title->getPositionX(), 187.0f);
            still.insert(i);
            continue;
        }
        engine::ui::ClippingPanel* frame = nullptr;
        for (engine::Node* child : card(i)->getChildren()) {
            if (auto* panel = dynamic_cast<engine::ui::ClippingPanel*>(child)) frame = panel;
        }
        ASSERT_NE(frame, nullptr) << "song " << i + 1 << " has no title";
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FLOAT_EQ(frame->getContentSize().width, 320.0f);
        ASSERT_EQ(frame->getChildrenCount(), 2u) << "the title and its copy";
        EXPECT_GT(frame->getChildren().at(0)->getBoundingBox().size.width, 320.0f);
        startX[static_cast<std::size_t>(i)] = frame->getChildren().at(0)->getPositionX();
        running.insert(i);
    }
    ASSERT_FALSE(still.empty());
    ASSERT_FALSE(running.empty());
    stepSeconds(1.0f);
    for (int i : running) {
        // Starts with the last child merely to have a non-null node of the right type; the loop
        // then replaces it with the clipping panel found earlier.
        auto* frame = card(i)->getChildren().back();
        for (engine::Node* child : card(i)->getChildren()) {
            if (dynamic_cast<engine::ui::ClippingPanel*>(child)) frame = child;
        }
        // Start minus current position, so running left counts as positive: one second at 50
        // points a second gives 50, with one point allowed for frame steps.
        const float moved = startX[static_cast<std::size_t>(i)] - frame->getChildren().at(0)->getPositionX();
        EXPECT_NEAR(moved, 50.0f, 1.0f) << "song " << i + 1;
    }
    for (int i : still) EXPECT_FLOAT_EQ(card(i)->getChildByName(level_card::kTitle)->getPositionX(), 187.0f);
}

// The fades follow each other: the arrows take the first second and the cards the next. The limit
// of 10 leaves room for the frames that have already run.
TEST_F(LevelSelectTest, TheCardsAndTheArrowsFadeInAtTheOpening) {
    open();
    EXPECT_EQ(node("levelsNode")->getOpacity(), 0);
    EXPECT_LT(node("leftPageButton")->getOpacity(), 10);
    stepSeconds(1.0f);
    EXPECT_EQ(node("leftPageButton")->getOpacity(), 255);
    EXPECT_LT(node("levelsNode")->getOpacity(), 10);
    stepSeconds(1.0f);
    EXPECT_EQ(node("levelsNode")->getOpacity(), 255);
}

// Neither the layouts nor the sprite sheets: every lookup misses.
class LevelSelectWithoutLayoutTest : public testing_support::SceneFixture {};

TEST_F(LevelSelectWithoutLayoutTest, TheSceneSaysWhatIsMissingAndStillTurnsUnlocksAndLeaves) {
    // Created before the scene so that the messages from its setup are caught.
    testing_support::LogCapture log;
    Manager::setNotesNumber(1000);
    run(LevelSelect::createScene());
    auto* levelSelect = dynamic_cast<LevelSelect*>(runningScene()->getChildren().front());
    ASSERT_NE(levelSelect, nullptr);
    step();
    EXPECT_TRUE(log.has({"LevelSelect", "levelsNode", "missing"}));
    EXPECT_EQ(levelSelect->getLevelCards().size(), 26u);
    levelSelect->scrollToPage(3, false);
    stepSeconds(0.6f);
    EXPECT_EQ(levelSelect->getCurrentPage(), 3);
    auto* lock = levelSelect->getLevelCards()[3]->getChildByName<engine::ui::Button>(level_card::kButton);
    ASSERT_NE(lock, nullptr);
    // Calls the handler directly with the event that ends a tap, so the check doesn't depend on a
    // button without sprite sheets having an area to hit.
    levelSelect->levelButtonTouch(lock, engine::ui::TouchEventType::Ended);
    ASSERT_EQ(levelSelect->getDialogLayers().size(), 1u);
    auto* dialog = dynamic_cast<UnlockDialogLayer*>(levelSelect->getDialogLayers().back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(log.has({"UnlockDialogLayer", "yesButton", "missing"}));
    // The dialog has no yes button here, but the back key must still close it, and a second press
    // must still leave the scene.
    pressBack();
    EXPECT_TRUE(levelSelect->getDialogLayers().empty());
    stepSeconds(0.5f);
    pressBack();
    EXPECT_EQ(harness->runningSceneName(), "Home");
}

} // namespace
