/*
 * Builds the unlock offer from a layout and handles its two answers. init finds the nodes, fixes
 * the price and starts the fades; buttonTouch then leads either to payAndUnlock or straight to
 * backClick. A successful payment also ends in backClick, where isClosing lets the closing
 * animation start only once.
 */
#include "scenes/UnlockDialogLayer.h"

#include "scenes/ButtonFeedback.h"
#include "scenes/LabelText.h"
#include "scenes/LayoutNodes.h"
#include "scenes/UnlockPrice.h"
#include "services/Manager.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Create.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"

#include <cstdio>
namespace {

constexpr const char* kTag = "UnlockDialogLayer";
constexpr float kPanelFadeSeconds = 0.5f;
constexpr float kShelterFadeSeconds = 0.3f;

std::string questionText(int requiredLevel, int price) {
    // The fixed text takes 47 characters and two 32-bit numbers at most 11 each, so 96 holds them
    // with the terminator.
    char text[96];
    std::snprintf(text, sizeof text, "Need Level %d To Unlock, Or Use %d Notes To Unlock?", requiredLevel, price);
    return text;
}

void fadeInFromZero(engine::Node* node, float seconds) {
    if (!node) return;
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(seconds));
}

} // namespace

UnlockDialogLayer* UnlockDialogLayer::create(int level) { return engine::createInitialized<UnlockDialogLayer>(level); }

bool UnlockDialogLayer::init(int songLevel) {
    if (!BaseDialogLayer::init()) return false;
    price = 0;
    level = songLevel;
    rootNode = engine::LayoutLoader::load("unlockDialogLayer.csb");
    addChild(rootNode);
    shelter = findLayoutNode(rootNode, "shelter", kTag);
    bg = findLayoutNode(rootNode, "bg", kTag);
    // Both buttons and the text are searched for under bg, so bg has to be looked up before them.
    yesButton = findLayoutNodeAs<engine::ui::Widget>(bg, "yesButton", kTag);
    noButton = findLayoutNodeAs<engine::ui::Widget>(bg, "noButton", kTag);
    engine::Node* text = findLayoutNode(bg, "text", kTag);
    for (engine::ui::Widget* button : {yesButton, noButton}) {
        if (!button) continue;
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonTouch(sender, type); });
    }
    // Song 7 is in pair (7 - 4) / 2 = 1, so it asks for 124 notes or player level 3.
    price = unlockPrice(level);
    setLabelText(text, questionText(unlockPlayerLevel(level), price), kTag);
    initAction();
    return true;
}

void UnlockDialogLayer::initAction() {
    fadeInFromZero(bg, kPanelFadeSeconds);
    fadeInFromZero(shelter, kShelterFadeSeconds);
}

void UnlockDialogLayer::buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    // answerButtonTouch comes first in the test, so it still gets the touches that arrive while
    // the dialog is closing.
    if (!answerButtonTouch(sender, type) || isClosing) return;
    if (sender == yesButton) {
        payAndUnlock();
    } else if (sender == noButton) {
        backClick();
    }
}

void UnlockDialogLayer::payAndUnlock() {
    // With too few notes the dialog stays open and nothing changes. A balance equal to the price
    // is enough and drops to 0.
    if (Manager::getNotesNumber() < price) return;
    // Stored before any animation, so leaving the scene at once keeps the song.
    Manager::addNotesNumber(-price);
    Manager::unlockLevel(level);
    if (unlockCallback) unlockCallback(level);
    backClick();
}

void UnlockDialogLayer::backClick() {
    if (isClosing) return;
    isClosing = true;
    // An entrance still running would fight the exit.
    if (bg) bg->stopAllActions();
    closeWithAnimation(shelter, bg, engine::FadeOut::create(kPanelFadeSeconds));
}
