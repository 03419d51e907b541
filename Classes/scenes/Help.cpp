/*
 * Shows the tutorial: three pages whose demonstrations loop while a scanner sweeps. It runs in two
 * modes, decided by isFirstStartMode: before the first song the pages turn by themselves and the
 * button goes on to the song; otherwise the player turns them and the button leads home. init
 * finds the nodes and starts the loops, and pageViewListener brings the dots and the page number
 * up to date after a turn. If the layout is unusable before the first song, the scene goes on to
 * the song by itself.
 */
#include "scenes/Help.h"

#include "data/LevelTable.h"
#include "scenes/BackKey.h"
#include "scenes/ButtonFeedback.h"
#include "scenes/LayoutNodes.h"
#include "scenes/SoundKeyNode.h"
#include "scenes/TutorialDemonstrations.h"
#include "services/Manager.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kTag = "Help";
constexpr const char* kLayoutFile = "helpScene.csb";
constexpr const char* kSkipFrame = "state_skip_button.png";
constexpr int kPageCount = 3;
constexpr float kSwipeThreshold = 300.0f;
constexpr float kScannerBottom = 80.0f;
constexpr float kScannerTopGap = 190.0f;
// This is one direction only: up and back takes 4 s, the same as kPageLoopWait, so each
// demonstration restarts as the scanner starts upward.
constexpr float kScannerSweepSeconds = 2.0f;
constexpr float kDemonstrationEventSeconds = 0.4f;
constexpr float kPageLoopWait = 4.0f;
constexpr float kPageShowSeconds = 3.0f;
constexpr float kPageFadeSeconds = 0.5f;

// The pattern needs exactly one integer conversion: "dot%d" with 2 gives "dot2". Anything past 47
// characters is cut off.
std::string numbered(const char* pattern, int n) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// A missing node, or one that is not a sprite, is passed over.
void showFrame(engine::Node* node, const std::string& frame) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setSpriteFrame(frame);
}

} // namespace

engine::Scene* Help::createScene() { return engine::Scene::createWith(create()); }

Help* Help::create() { return engine::createInitialized<Help>(); }

// The flag alone is not enough: the skip button goes on to the chosen level's song, so there must
// be a valid level to start.
bool Help::isFirstStartMode() { return Manager::getIsFirstStartGame() && isLevelNumber(Manager::getGameLevel()); }

bool Help::init() {
    if (!engine::Layer::init()) return false;
    engine::LayoutReport report;
    rootNode = engine::LayoutLoader::load(kLayoutFile, &report);
    addChild(rootNode);
    findNodes();
    // Without the pages or the button the tutorial can be neither seen nor left by touch; dots,
    // number and scanner are decoration it can do without.
    layoutUsable = report.loaded && pageView != nullptr && backButton != nullptr;
    if (backButton) {
        backButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonTouch(sender, type); });
    }
    if (pageView) {
        pageView->addEventListener(
            [this](engine::Ref* sender, engine::ui::PageView::EventType type) { pageViewListener(sender, type); });
        pageView->setSwipeThreshold(kSwipeThreshold);
    }
    if (backButton && isFirstStartMode()) backButton->loadTextures(kSkipFrame, kSkipFrame, kSkipFrame);
    initAction();
    return true;
}

void Help::findNodes() {
    engine::Node* bg = findLayoutNode(rootNode, "bg", kTag);
    dotNode = findLayoutNode(bg, "dotNode", kTag);
    scanner = findLayoutNode(bg, "scanner", kTag);
    number = findLayoutNode(findLayoutNode(bg, "leasonBar", kTag), "number", kTag);
    pageView = findLayoutNodeAs<engine::ui::PageView>(bg, "pageView", kTag);
    backButton = findLayoutNodeAs<engine::ui::Button>(bg, "backButton", kTag);
}

void Help::initAction() {
    startScanner();
    // Shared by all notes, so the demonstrations keep this pace until a song sets its own.
    SoundKeyNode::setIntervalTime(kDemonstrationEventSeconds);
    for (int i = 0; i < kPageCount; ++i) loopPage(i);
    if (isFirstStartMode()) startAutomaticTurning();
}

void Help::startScanner() {
    if (!scanner) return;
    const engine::Size field = engine::Director::getInstance().getWinSize();
    scanner->setPositionY(kScannerBottom);
    scanner->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveTo::create(kScannerSweepSeconds, {field.width / 2.0f, field.height - kScannerTopGap}),
        engine::MoveTo::create(kScannerSweepSeconds, {field.width / 2.0f, kScannerBottom}),
    })));
}

void Help::loopPage(int index) {
    engine::Node* page = findLayoutNode(pageView, numbered("page%d", index + 1), kTag);
    if (!page) return;
    // The tap page demonstrates without a hand. Pages are counted from 0 here but named from 1, so
    // index 0 is "page1".
    engine::Node* hand = index == 0 ? nullptr : findLayoutNode(page, "hand", kTag);
    auto* show = engine::CallFunc::create([page, hand, index] {
        if (index == 0) demonstrateTapNotes(*page);
        if (index == 1) demonstrateSlideNote(*page, hand);
        if (index == 2) demonstrateLinkNote(*page, hand);
    });
    page->runAction(
        engine::RepeatForever::create(engine::Sequence::create({show, engine::DelayTime::create(kPageLoopWait)})));
}

void Help::startAutomaticTurning() {
    if (dotNode) dotNode->setVisible(false);
    if (!pageView) return;
    pageView->setEnabled(false);
    // A round lasts 3 + 0.5 + 0.5 = 4 s, and the page is switched at the moment it is fully faded
    // out, so the jump is not seen.
    pageView->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(kPageShowSeconds),
        engine::FadeOut::create(kPageFadeSeconds),
        engine::CallFunc::create([this] { turnToNextPage(); }),
        engine::FadeIn::create(kPageFadeSeconds),
    })));
}

void Help::turnToNextPage() {
    // The remainder leads from page 2 back to 0. The listener is then called by hand so that the
    // number follows the turn.
    pageView->setCurrentPageIndex((pageView->getCurrentPageIndex() + 1) % kPageCount);
    pageViewListener(pageView, engine::ui::PageView::EventType::TurningPage);
}

void Help::pageViewListener(engine::Ref*, engine::ui::PageView::EventType) {
    if (!pageView) return;
    const int page = pageView->getCurrentPageIndex();
    for (int k = 1; k <= kPageCount; ++k) {
        engine::Node* dot = dotNode ? dotNode->getChildByName(numbered("dot%d", k)) : nullptr;
        showFrame(dot, page == k - 1 ? "state_dot_selected.png" : "state_dot.png");
    }
    showFrame(number, numbered("state_%d_text.png", page + 1));
}

void Help::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Leaving by the back key keeps the first-start flag: the tutorial comes again.
    listenForBackKey(this, [] { Manager::goScene(TsvSceneManage::Home); });
    if (!layoutUsable && isFirstStartMode()) {
        engine::log(kTag, std::string("the tutorial's layout ") + kLayoutFile +
                              " is unusable; going on to the song as its skip button would");
        // Next frame: the scene is still being entered.
        scheduleOnce([this](float) { skipToTheSong(); }, 0.0f, "skipUnusableTutorial");
    }
}

void Help::skipToTheSong() {
    // The flag has to be cleared first: while it is set, the game scene sends the player straight
    // back to this tutorial.
    Manager::setIsNotFirstStartGame();
    Manager::goGameScene(Manager::getGameLevel());
}

void Help::buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (!answerButtonTouch(sender, type, PressLook::Shrink)) return;
    if (isFirstStartMode()) {
        skipToTheSong();
    } else {
        Manager::goScene(TsvSceneManage::Home);
    }
}
