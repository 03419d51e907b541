/*
 * Builds the title screen from a layout, plays its opening animation and turns touches and the
 * back key into scene changes, platform calls or the settings menu. Setup must keep its order: the
 * layout is loaded, the lookup stores the node pointers, and only then are callbacks attached and
 * opening states set through those pointers. A pointer stays null when its node is missing, so
 * later steps check before using it. A touch is matched by comparing its sender with the stored
 * pointers, and one flag remembers whether the menu is open, which decides what the back key does.
 */
#include "scenes/Home.h"

#include "scenes/BackKey.h"
#include "scenes/ButtonFeedback.h"
#include "scenes/LayoutNodes.h"
#include "services/JniManager.h"
#include "services/Manager.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kTag = "Home";
// Opacity runs from 0 to 255, so the pulse dims the button to about half and never hides it.
constexpr std::uint8_t kPulseLowOpacity = 130;

void setOpacityOf(engine::Node* node, std::uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

void runOn(engine::Node* node, engine::Action* action) {
    if (node) node->runAction(action);
}

engine::Action* pulseForever() {
    auto* grow = engine::Spawn::create({engine::ScaleTo::create(1.0f, 1.1f), engine::FadeIn::create(1.0f)});
    auto* shrink =
        engine::Spawn::create({engine::ScaleTo::create(1.0f, 0.95f), engine::FadeTo::create(1.0f, kPulseLowOpacity)});
    return engine::RepeatForever::create(engine::Sequence::create({grow, shrink}));
}

} // namespace

engine::Scene* Home::createScene() { return engine::Scene::createWith(create()); }

Home* Home::create() { return engine::createInitialized<Home>(); }

bool Home::init() {
    if (!engine::Layer::init()) return false;
    isSettingMenuShown = false;
    rootNode = engine::LayoutLoader::load("homeScene.csb");
    addChild(rootNode);
    findNodes();
    attachButtons();
    initAction();
    return true;
}

// The lookups are nested: the menu's parts are searched under "settingNode", which is itself
// searched under "bg". A missing parent therefore leaves everything below it null, with a log line
// for each lookup.
void Home::findNodes() {
    engine::Node* bg = findLayoutNode(rootNode, "bg", kTag);
    title = findLayoutNode(bg, "title", kTag);
    line = findLayoutNode(bg, "line", kTag);
    notes = findLayoutNode(bg, "notes", kTag);
    playButton = findLayoutNodeAs<engine::ui::Widget>(bg, "playButton", kTag);
    settingButton = findLayoutNodeAs<engine::ui::Widget>(bg, "settingButton", kTag);
    settingNode = findLayoutNode(bg, "settingNode", kTag);
    dialog = findLayoutNode(settingNode, "dialog", kTag);
    shelterButton = findLayoutNodeAs<engine::ui::Widget>(settingNode, "shelterButton", kTag);
    gameCenterButton = findLayoutNodeAs<engine::ui::Widget>(settingNode, "gameCenterButton", kTag);
    gameCenterText = findLayoutNode(settingNode, "gameCenterText", kTag);
    rateButton = findLayoutNodeAs<engine::ui::Widget>(settingNode, "rateButton", kTag);
    rateText = findLayoutNode(settingNode, "rateText", kTag);
    moreGameButton = findLayoutNodeAs<engine::ui::Widget>(settingNode, "moreGameButton", kTag);
    moreGameText = findLayoutNode(settingNode, "moreGameText", kTag);
    helpButton = findLayoutNodeAs<engine::ui::Widget>(settingNode, "helpButton", kTag);
    helpText = findLayoutNode(settingNode, "helpText", kTag);
}

void Home::attachButtons() {
    for (engine::ui::Widget* button :
         {settingButton, playButton, shelterButton, gameCenterButton, rateButton, moreGameButton, helpButton}) {
        if (!button) continue;
        // The scene owns its buttons, so the callback cannot outlive it.
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonTouch(sender, type); });
    }
}

// The array is built from the current pointers at each call, so it is useful only after findNodes.
// A row's index also sets its delay in the menu animation.
std::array<Home::MenuRow, 4> Home::menuRows() const {
    return {{{gameCenterButton, gameCenterText},
             {rateButton, rateText},
             {moreGameButton, moreGameText},
             {helpButton, helpText}}};
}

void Home::initAction() {
    for (engine::Node* node :
         {notes, title, static_cast<engine::Node*>(playButton), static_cast<engine::Node*>(settingButton)}) {
        setOpacityOf(node, 0);
    }
    // With no width but full height, the line can later be drawn out sideways by scaling x to 1.
    if (line) line->setScale(0.0f, 1.0f);

    // From here on the menu gets the same state that closing it leads to: invisible, disabled,
    // faded out and raised. The opening animation relies on this, because it only fades in and
    // slides down from wherever the nodes are.
    if (settingNode) settingNode->setVisible(false);
    if (shelterButton) shelterButton->setEnabled(false);
    setOpacityOf(dialog, 0);
    setOpacityOf(shelterButton, 0);
    for (const MenuRow& row : menuRows()) {
        setOpacityOf(row.caption, 0);
        if (!row.button) continue;
        row.button->setEnabled(false);
        row.button->setOpacity(0);
        row.button->setPositionY(kMenuButtonHiddenY);
    }

    runOn(notes, engine::FadeIn::create(1.0f));
    runOn(settingButton, engine::FadeIn::create(1.0f));
    runOn(playButton, engine::Sequence::create({engine::FadeIn::create(1.0f), pulseForever()}));
    runOn(line, engine::Sequence::create({engine::DelayTime::create(1.0f), engine::ScaleTo::create(1.0f, 1.0f)}));
    // The two-second wait lets the line finish first (one second of delay, one of growth). The
    // title then jumps down 100 units while still transparent and rises by the same 100 while
    // fading in, so it ends exactly where the layout put it.
    runOn(title,
          engine::Sequence::create({
              engine::DelayTime::create(2.0f),
              engine::MoveBy::create(0.0f, {0.0f, -100.0f}),
              engine::Spawn::create({engine::MoveBy::create(1.0f, {0.0f, 100.0f}), engine::FadeIn::create(1.0f)}),
          }));
}

void Home::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    listenForBackKey(this, [this] { onBackKey(); });
}

void Home::onBackKey() {
    // The flag changes as soon as closing begins, so a second press during the closing animation
    // already goes to backClick.
    if (isSettingMenuShown) {
        showSettingMenu(false);
    } else {
        JniManager().backClick();
    }
}

void Home::buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (answerButtonTouch(sender, type)) act(sender);
}

void Home::act(engine::Ref* sender) {
    // A missing button is stored as null, so without this check a null sender would match the
    // first missing button and trigger its action.
    if (!sender) return;
    if (sender == settingButton) {
        showSettingMenu(true);
    } else if (sender == playButton) {
        JniManager().showAdsInLevelSelect();
        Manager::goScene(TsvSceneManage::LevelSelect);
    } else if (sender == shelterButton) {
        showSettingMenu(false);
    } else if (sender == gameCenterButton) {
        JniManager().showLeaderboard();
    } else if (sender == rateButton) {
        JniManager().showRate();
    } else if (sender == moreGameButton) {
        JniManager().showMoreGame();
    } else if (sender == helpButton) {
        Manager::goScene(TsvSceneManage::Help);
    }
}
