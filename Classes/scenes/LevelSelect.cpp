/*
 * Builds the song selection scene and answers its buttons, while the carousel's movement is
 * defined apart from it. init finds the layout's nodes, creates the cards and the first focus,
 * connects the buttons, and only then places everything through scrollToPage and starts the
 * opening fades. Touches on the arrows and bars arrive in buttonTouch and are carried out by act;
 * touches on a card arrive in levelButtonTouch, which starts the song or opens the unlock dialog.
 * When that dialog reports success, unlockCard changes the card where it stands. The card list and
 * currentPage are shared by all these steps, and a card's index is its level minus one.
 */
#include "scenes/LevelSelect.h"

#include "common/Untility.h"
#include "data/LevelTable.h"
#include "scenes/BackKey.h"
#include "scenes/ButtonFeedback.h"
#include "scenes/CarouselPlacement.h"
#include "scenes/LabelText.h"
#include "scenes/LayoutNodes.h"
#include "scenes/LevelCard.h"
#include "scenes/LevelInfoDialogLayer.h"
#include "scenes/UnlockDialogLayer.h"
#include "services/Manager.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/events/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <string>

namespace {

constexpr const char* kTag = "LevelSelect";
constexpr int kLastLevel = 25;
constexpr float kOpeningFadeSeconds = 1.0f;
// The arrows' own press look: they skip the click on touch, since
// scrollToPage clicks when (and only when) the page changes.
constexpr int kArrowPressTag = 0x1e7;

} // namespace

engine::Scene* LevelSelect::createScene() { return engine::Scene::createWith(create()); }

LevelSelect* LevelSelect::create() { return engine::createInitialized<LevelSelect>(); }

bool LevelSelect::init() {
    if (!engine::Layer::init()) return false;
    currentPage = 0;
    moveDistance = {0.0f, 0.0f};
    // Kept as the balance last shown; update compares against it to decide whether the label needs
    // new text.
    notesNumber = Manager::getNotesNumber();
    rootNode = engine::LayoutLoader::load("LevelSelectScene.csb");
    addChild(rootNode);
    findNodes();
    if (!levelsNode) {
        // The cards need a home even when the layout lost theirs.
        levelsNode = engine::Node::create();
        addChild(levelsNode);
    }
    buildCards();
    // buildCards hands this frame to each card as a template, so it can go only after the cards
    // are built. The pointer is cleared because the removed node may be destroyed.
    if (levelNameFrame) {
        levelNameFrame->removeFromParent();
        levelNameFrame = nullptr;
    }
    attachButtons();
    setLabelText(levelNumText, std::to_string(Manager::getPlayerLevel()), kTag);
    setLabelText(notesNumText, std::to_string(notesNumber), kTag);
    // buildCards has already chosen currentPage, so this request is no page change and makes no
    // click. It has to follow the creation of the cards, since it moves each of them to its place.
    scrollToPage(currentPage, true);
    // Comes after scrollToPage, because it replaces the record's fade that scrollToPage has just
    // started with a delayed one.
    initAction();
    scheduleUpdate();
    return true;
}

// Parents are looked up before their children: recordNode before its two texts, and each bar
// before its "numText". Both bars use that same name, so the search has to start at the bar and
// not at bg.
void LevelSelect::findNodes() {
    engine::Node* bg = findLayoutNode(rootNode, "bg", kTag);
    levelsNode = findLayoutNode(bg, "levelsNode", kTag);
    leftPageButton = findLayoutNodeAs<engine::ui::Widget>(bg, "leftPageButton", kTag);
    rightPageButton = findLayoutNodeAs<engine::ui::Widget>(bg, "rightPageButton", kTag);
    backButton = findLayoutNodeAs<engine::ui::Widget>(bg, "backButton", kTag);
    notesBarButton = findLayoutNodeAs<engine::ui::Widget>(bg, "notesBarButton", kTag);
    levelBarButton = findLayoutNodeAs<engine::ui::Widget>(bg, "levelBarButton", kTag);
    recordNode = findLayoutNode(bg, "recordNode", kTag);
    highScoreNumText = findLayoutNode(recordNode, "highScoreNumText", kTag);
    comboNumText = findLayoutNode(recordNode, "comboNumText", kTag);
    levelNameFrame = findLayoutNode(bg, "levelNameFrame", kTag);
    levelNumText = findLayoutNode(levelBarButton, "numText", kTag);
    notesNumText = findLayoutNode(notesBarButton, "numText", kTag);
}

void LevelSelect::buildCards() {
    const auto onButton = [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        levelButtonTouch(sender, type);
    };
    const auto& table = levelTable();
    for (int i = 0; i < kLastLevel; ++i) {
        const int level = i + 1;
        LevelCardContent content;
        content.level = level;
        content.title = toUpper(Manager::getMusicBasic(level).musicName);
        content.picture = table[static_cast<std::size_t>(i)].imageFile;
        content.stars = table[static_cast<std::size_t>(i)].starNumber;
        content.unlocked = Manager::getIsUnlockLevel(level);
        content.grade = Manager::getRecord(level).scoreGrade;
        // The first focus: the last song if it is open, else the one before the first locked song.
        if (content.unlocked && level > 24) currentPage = 24;
        if (!content.unlocked && currentPage == 0) currentPage = i - 1;

        engine::Node* card = createLevelCard(content, onButton, levelNameFrame);
        // An empty node stands in for a card that could not be made. Skipping it would shift all
        // later cards, and level 8 would then be found at the index of level 7.
        if (!card) card = engine::Node::create();
        levelCards.push_back(card);
        levelsNode->addChild(card);
    }
    // Appended after the 25 songs, this card gets index 25 and belongs to no level.
    engine::Node* more = createMoreSongsCard();
    if (!more) more = engine::Node::create();
    levelCards.push_back(more);
    levelsNode->addChild(more);
}

void LevelSelect::attachButtons() {
    for (engine::ui::Widget* button : {leftPageButton, rightPageButton, backButton, levelBarButton}) {
        if (!button) continue;
        // The scene owns its buttons, so the callback cannot outlive it.
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonTouch(sender, type); });
    }
}

void LevelSelect::initAction() {
    // The opening has two stages: the arrows fade in during the first second, the cards and the
    // record during the next.
    for (engine::Node* arrow : {leftPageButton, rightPageButton}) {
        if (!arrow) continue;
        arrow->setOpacity(0);
        arrow->runAction(engine::FadeIn::create(kOpeningFadeSeconds));
    }
    const auto fadeInLater = [](engine::Node* node) {
        node->setOpacity(0);
        node->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kOpeningFadeSeconds), engine::FadeIn::create(kOpeningFadeSeconds)}));
    };
    // init puts an empty node in place of a missing levelsNode, so no check is needed here, unlike
    // for recordNode.
    fadeInLater(levelsNode);
    if (recordNode && Manager::getRecord(currentPage + 1).scoreGrade != ScoreGrade::None) {
        // scrollToPage has already started a fade-in of 0 s on this node. It must be stopped, or
        // it would show the record at once and spoil the delayed fade.
        recordNode->stopAllActions();
        fadeInLater(recordNode);
    }
}

void LevelSelect::update(float delta) {
    engine::Layer::update(delta);
    // The balance is polled each frame, as nothing here reports a change; the label is rewritten
    // only when the number differs.
    const int notes = Manager::getNotesNumber();
    if (notes == notesNumber) return;
    notesNumber = notes;
    setLabelText(notesNumText, std::to_string(notesNumber), kTag);
}

// Listening starts only after the scene transition, so neither a drag nor the back key acts on a
// scene that is still coming in.
void LevelSelect::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](const engine::Touch& touch, engine::Event& event) {
        return touchBegan(touch, event);
    };
    listener->onTouchMoved = [this](const engine::Touch& touch, engine::Event& event) { touchMoved(touch, event); };
    listener->onTouchEnded = [this](const engine::Touch& touch, engine::Event& event) { touchEnded(touch, event); };
    // A cancelled touch ends like a lifted finger; otherwise the cards would stay where the drag
    // left them.
    listener->onTouchCancelled = [this](const engine::Touch& touch, engine::Event& event) { touchEnded(touch, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    listenForBackKey(this, [this] { onBackKey(); });
}

void LevelSelect::onBackKey() {
    // An open dialog takes the back key first. The scene is left only when there was no dialog to
    // close.
    if (!closeTopDialogLayer(dialogLayers)) Manager::goScene(TsvSceneManage::Home);
}

void LevelSelect::initDialogLayer(BaseDialogLayer* dialog) { openDialogLayer(*this, dialogLayers, dialog); }

void LevelSelect::buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    using engine::ui::TouchEventType;
    if (!sender) return;
    const bool isArrow = sender == leftPageButton || sender == rightPageButton;
    const PressLook look = sender == levelBarButton ? PressLook::Dim : PressLook::Shrink;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (isArrow && button) {
        // Stopped by tag and not with stopAllActions, which would also end the arrow's opening
        // fade and leave it half transparent. This runs for each touch event, so a press still
        // shrinking the arrow cannot work against the look that follows.
        button->stopActionByTag(kArrowPressTag);
        if (type == TouchEventType::Began) {
            engine::Action* press = engine::ScaleTo::create(0.05f, 0.85f);
            press->setTag(kArrowPressTag);
            button->runAction(press);
            return;
        }
    }
    if (answerButtonTouch(sender, type, look)) act(sender);
}

void LevelSelect::act(engine::Ref* sender) {
    // The page passed on may lie beyond an end, such as -1 from page 0; scrollToPage clamps it.
    if (sender == leftPageButton) {
        scrollToPage(currentPage - 1, false);
    } else if (sender == rightPageButton) {
        scrollToPage(currentPage + 1, false);
    } else if (sender == levelBarButton) {
        initDialogLayer(LevelInfoDialogLayer::create());
    } else if (sender == backButton) {
        Manager::goScene(TsvSceneManage::Home);
    }
}

void LevelSelect::levelButtonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!answerButtonTouch(sender, type)) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int level = button->getTag();
    if (!isLevelNumber(level)) {
        engine::log(kTag, "a card button without a song (tag " + std::to_string(level) + "); ignored");
        return;
    }
    // The state is asked for at the moment of the touch, not taken from the card's look. One
    // callback can therefore serve both the lock and the start button that replaces it.
    if (Manager::getIsUnlockLevel(level)) {
        Manager::goGameScene(level);
        return;
    }
    UnlockDialogLayer* dialog = UnlockDialogLayer::create(level);
    if (!dialog) return;
    // Set before the dialog is opened, so the callback is in place by the time the player can
    // unlock anything.
    dialog->unlockCallback = [this](int unlocked) { unlockCard(unlocked); };
    initDialogLayer(dialog);
}

void LevelSelect::unlockCard(int level) {
    // The number is checked before level - 1 is used as an index, since 0 would wrap around to a
    // huge unsigned value.
    if (!isLevelNumber(level) || static_cast<std::size_t>(level) > levelCards.size()) return;
    playCardUnlock(*levelCards[static_cast<std::size_t>(level - 1)],
                   [this](engine::Ref* sender, engine::ui::TouchEventType type) { levelButtonTouch(sender, type); });
}
