/*
 * Runs the unlock dialog in a real scene and checks its text, fades, payment and closing. open()
 * creates the dialog, hooks its callback, shows it on the host layer and steps past the fade,
 * after which tests tap buttons found by name. The outcome shows in three places: the note balance
 * and unlock flags in Manager, the levels collected by the callback, and the list of open dialogs.
 */
#include "scenes/UnlockDialogLayer.h"

#include "scenes/DialogLayers.h"
#include "services/Manager.h"

#include "support/MenuSceneFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UnlockDialogLayerTest : public testing_support::MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        host = engine::Layer::create();
        scene->addChild(host);
        run(scene);
    }
    // Builds the dialog for `level`, opens it on the host and lets it fade in.
    UnlockDialogLayer* open(int level) {
        UnlockDialogLayer* dialog = UnlockDialogLayer::create(level);
        dialog->unlockCallback = [this](int unlocked) { unlockedLevels.push_back(unlocked); };
        openDialogLayer(*host, dialogLayers, dialog);
        // The panel needs 0.5 s to fade in, so 0.6 s leaves it fully shown before a test taps
        // anything.
        stepSeconds(0.6f);
        return dialog;
    }
    // Gives null when the name isn't below the host, which is how a test sees that a closed dialog
    // is gone.
    engine::Node* node(const std::string& name) const { return host->findDescendantByName(name); }

    engine::Layer* host = nullptr;
    DialogLayerList dialogLayers;
    std::vector<int> unlockedLevels;
};

TEST_F(UnlockDialogLayerTest, TheQuestionNamesTheRequiredLevelAndThePrice) {
    UnlockDialogLayer* dialog = open(14);
    // Level 14 needs player level 7, and the price is 100 + 24 * (7 - 2) = 220.
    EXPECT_EQ(dialog->getPrice(), 220);
    auto* text = dynamic_cast<engine::ui::Text*>(node("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Need Level 7 To Unlock, Or Use 220 Notes To Unlock?");
}

TEST_F(UnlockDialogLayerTest, ThePanelAndTheShelterFadeIn) {
    UnlockDialogLayer* dialog = UnlockDialogLayer::create(6);
    openDialogLayer(*host, dialogLayers, dialog);
    EXPECT_EQ(node("bg")->getOpacity(), 0);
    EXPECT_EQ(node("shelter")->getOpacity(), 0);
    stepSeconds(0.3f);
    EXPECT_EQ(node("shelter")->getOpacity(), 255);
    // The shelter is done at 0.3 s while the panel is still on its way, so the two fades have
    // different lengths.
    EXPECT_LT(node("bg")->getOpacity(), 255);
    stepSeconds(0.2f);
    EXPECT_EQ(node("bg")->getOpacity(), 255);
}

TEST_F(UnlockDialogLayerTest, ExactlyThePriceUnlocksAndLeavesNoNotes) {
    Manager::setNotesNumber(100);
    // Held by reference because the scene lets go of the dialog once it has faded, and getParent()
    // is asked after that.
    engine::RefPtr<UnlockDialogLayer> dialog(open(5));
    tapNode(*node("yesButton"));
    EXPECT_EQ(Manager::getNotesNumber(), 0);
    EXPECT_TRUE(Manager::getIsUnlockLevel(5));
    EXPECT_EQ(unlockedLevels, std::vector<int>{5});
    EXPECT_TRUE(dialogLayers.empty()) << "closing tells the host at once";
    stepSeconds(0.6f);
    EXPECT_EQ(dialog->getParent(), nullptr) << "removed once the panel has faded";
}

TEST_F(UnlockDialogLayerTest, OneNoteTooFewChangesNothingAndTheDialogStaysOpen) {
    Manager::setNotesNumber(99);
    open(5);
    tapNode(*node("yesButton"));
    stepSeconds(1.0f);
    EXPECT_EQ(Manager::getNotesNumber(), 99);
    EXPECT_FALSE(Manager::getIsUnlockLevel(5));
    EXPECT_TRUE(unlockedLevels.empty());
    EXPECT_EQ(dialogLayers.size(), 1u);
    // Still opaque a second later, so no closing fade was started.
    EXPECT_EQ(node("bg")->getOpacity(), 255);
}

TEST_F(UnlockDialogLayerTest, ASecondYesWhileClosingNeitherPaysNorUnlocksAgain) {
    Manager::setNotesNumber(1000);
    open(24);
    tapNode(*node("yesButton"));
    // The button stays in the scene during the fade, so a second tap can really reach it.
    ASSERT_NE(node("yesButton"), nullptr) << "still fading out";
    tapNode(*node("yesButton"));
    // 1000 - 340 = 660; a second payment would leave 320.
    EXPECT_EQ(Manager::getNotesNumber(), 660);
    EXPECT_EQ(unlockedLevels, std::vector<int>{24});
}

TEST_F(UnlockDialogLayerTest, NoClosesWithoutSpending) {
    Manager::setNotesNumber(1000);
    open(8);
    tapNode(*node("noButton"));
    EXPECT_TRUE(dialogLayers.empty());
    EXPECT_EQ(Manager::getNotesNumber(), 1000);
    EXPECT_FALSE(Manager::getIsUnlockLevel(8));
    stepSeconds(0.6f);
    EXPECT_EQ(node("noButton"), nullptr);
}

} // namespace
