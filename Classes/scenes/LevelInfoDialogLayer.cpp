/*
 * Builds the level dialog from a layout, fills it with the player's progress and animates it in
 * and out. init looks up the nodes first, because showProgress and enter both work on them, and
 * connects the close button last. A touch that ends on that button goes through buttonTouch to
 * backClick, which turns the panel's movement around and hands the rest of the closing to
 * closeWithAnimation. The values are read once, so progress made while the dialog is open does not
 * appear in it.
 */
#include "scenes/LevelInfoDialogLayer.h"

#include "scenes/LabelText.h"
#include "scenes/LayoutNodes.h"
#include "services/Manager.h"

#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

#include <string>

namespace {

constexpr const char* kTag = "LevelInfoDialogLayer";
constexpr float kPanelMoveSeconds = 0.5f;
constexpr float kShelterFadeSeconds = 0.3f;

std::string lvText(int level) { return "LV." + std::to_string(level); }

// The panel's centre just outside the screen: above the top edge, or below the bottom.
engine::Vec2 offScreen(const engine::Node& bg, bool above) {
    // In a window 720 high, a panel 400 high gets y = 920 above and y = -200 below, so in both
    // cases its near edge just touches the screen's edge.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float halfHeight = bg.getBoundingBox().size.height / 2.0f;
    return {win.width / 2.0f, above ? win.height + halfHeight : -halfHeight};
}

} // namespace

LevelInfoDialogLayer* LevelInfoDialogLayer::create() { return engine::createInitialized<LevelInfoDialogLayer>(); }

bool LevelInfoDialogLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    rootNode = engine::LayoutLoader::load("levelInfoDialogLayer.csb");
    addChild(rootNode);
    closeButton = findLayoutNodeAs<engine::ui::Widget>(rootNode, "closeButton", kTag);
    shelter = findLayoutNode(rootNode, "shelter", kTag);
    bg = findLayoutNode(rootNode, "bg", kTag);
    showProgress();
    enter();
    if (closeButton) {
        closeButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonTouch(sender, type); });
    }
    return true;
}

void LevelInfoDialogLayer::showProgress() {
    const int level = Manager::getPlayerLevel();
    setLabelText(findLayoutNode(bg, "levelNumText1", kTag), std::to_string(level), kTag);
    setLabelText(findLayoutNode(bg, "levelNumText2", kTag), lvText(level), kTag);
    setLabelText(findLayoutNode(bg, "nextLevelNumText", kTag), lvText(level + 1), kTag);
    // The experience is used directly as a percentage. The bar gets the fraction, while the text
    // drops it: 45.9 fills the bar to 45.9 and reads "45%".
    const float exp = Manager::getEXP();
    if (auto* bar = findLayoutNodeAs<engine::ui::LoadingBar>(bg, "EXPBar", kTag)) bar->setPercent(exp);
    setLabelText(findLayoutNode(bg, "EXPPercentNumText", kTag), std::to_string(static_cast<int>(exp)) + "%", kTag);
}

void LevelInfoDialogLayer::enter() {
    if (bg) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        bg->setPosition(offScreen(*bg, true));
        bg->runAction(engine::MoveTo::create(kPanelMoveSeconds, {win.width / 2.0f, win.height / 2.0f}));
    }
    if (shelter) {
        shelter->setOpacity(0);
        shelter->runAction(engine::FadeIn::create(kShelterFadeSeconds));
    }
}

void LevelInfoDialogLayer::buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Began) {
        Manager::playButtonClickEffect();
    } else if (type == engine::ui::TouchEventType::Ended && sender == closeButton) {
        backClick();
    }
}

void LevelInfoDialogLayer::backClick() {
    // The flag is never cleared, so once the exit has begun, further calls do nothing and the
    // animation cannot be started twice.
    if (isClosing) return;
    isClosing = true;
    // An entrance still running would fight the exit.
    if (bg) bg->stopAllActions();
    // The move starts from wherever the panel is, so closing halfway through the entrance causes
    // no jump. Without a panel there is no movement, and closeWithAnimation receives null.
    engine::Action* leave = bg ? engine::MoveTo::create(kPanelMoveSeconds, offScreen(*bg, false)) : nullptr;
    closeWithAnimation(shelter, bg, leave);
}
