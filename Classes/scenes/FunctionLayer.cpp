/*
 * Runs the display over a game in progress: the intro, the score and combo, and the tally handed
 * on at the end. Judgements enter through getButtonState or getButtonStateByLinkChild and meet in
 * applyJudgement, which updates `result` and the combo and then reports to the observer. The score
 * label lags behind on purpose: update rolls displayedScore towards result.score frame by frame.
 * setMusicTime has to be called before the intro ends, because startStep reads the time then, and
 * endGame has to come after the last judgement.
 */
#include "scenes/FunctionLayer.h"

#include "scenes/JudgementScore.h"
#include "scenes/LayoutNodes.h"
#include "scenes/RollingScore.h"
#include "services/Manager.h"
#include "services/PlayObserver.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

#include <string>

namespace {

constexpr const char* kTag = "FunctionLayer";
constexpr int kIntroZOrder = 2;
constexpr std::uint8_t kBannerOpacity = 150;

// Added transparent, so the sprites can be created together and each appears when its own action
// fades it in.
engine::Sprite* introSprite(engine::Node* parent, const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    const engine::Size window = engine::Director::getInstance().getVisibleSize();
    sprite->setPosition(window.width / 2.0f, window.height / 2.0f);
    sprite->setOpacity(0);
    parent->addChild(sprite, kIntroZOrder);
    return sprite;
}

// A word of the intro: grows in, stays a moment, fades out and goes.
engine::Action* wordShow(float wait) {
    // After the wait a word takes 0.5 + 0.2 + 0.3 = 1.0 s, so the second word, waiting 1.0 s,
    // begins as the first one goes.
    return engine::Sequence::create({
        engine::DelayTime::create(wait),
        engine::Spawn::create({engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 1.2f)}),
        engine::DelayTime::create(0.2f),
        engine::FadeOut::create(0.3f),
        engine::RemoveSelf::create(),
    });
}

} // namespace

FunctionLayer* FunctionLayer::create() { return engine::createInitialized<FunctionLayer>(); }

FunctionLayer::~FunctionLayer() = default;

bool FunctionLayer::init() {
    if (!engine::Layer::init()) return false;
    rootNode = engine::LayoutLoader::load("FunctionLayer.csb");
    // An empty node stands in for a missing layout, so the intro sprites still have a parent and
    // the intro can still start the game.
    if (!rootNode) rootNode = engine::Node::create();
    addChild(rootNode);
    findNodes();
    attachButtons();
    initAction();
    scheduleUpdate();
    return true;
}

void FunctionLayer::findNodes() {
    progressDot = findLayoutNode(rootNode, "progressDot", kTag);
    scoreNumText = findLayoutNodeAs<engine::ui::TextAtlas>(rootNode, "scoreNumText", kTag);
    comboNode = findLayoutNode(rootNode, "comboNode", kTag);
    comboNumText = findLayoutNodeAs<engine::ui::TextAtlas>(comboNode, "numText", kTag);
    pauseButton = findLayoutNodeAs<engine::ui::Button>(rootNode, "pauseButton", kTag);
    pauseNode = findLayoutNode(rootNode, "pauseNode", kTag);
    resumeButton = findLayoutNodeAs<engine::ui::Button>(pauseNode, "resumeButton", kTag);
    retryButton = findLayoutNodeAs<engine::ui::Button>(pauseNode, "retryButton", kTag);
    songsButton = findLayoutNodeAs<engine::ui::Button>(pauseNode, "songsButton", kTag);
    homeButton = findLayoutNodeAs<engine::ui::Button>(pauseNode, "homeButton", kTag);
}

void FunctionLayer::attachButtons() {
    for (engine::ui::Button* button : {pauseButton, resumeButton, retryButton, songsButton, homeButton}) {
        if (!button) continue;
        // The layer owns its buttons, so the callback cannot outlive it.
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonTouch(sender, type); });
    }
}

void FunctionLayer::initAction() {
    setMenuClosedAtOnce();
    // Stays disabled through the intro; startStep enables it.
    if (pauseButton) pauseButton->setEnabled(false);
    playIntro();
}

void FunctionLayer::playIntro() {
    engine::Sprite* ready = introSprite(rootNode, "function_ready_text.png");
    engine::Sprite* go = introSprite(rootNode, "function_go_text.png");
    engine::Sprite* banner = introSprite(rootNode, "function_text_bg.png");
    ready->setScale(0.0f);
    go->setScale(0.0f);
    banner->setScale(0.0f, 1.2f);
    ready->runAction(wordShow(0.0f));
    go->runAction(wordShow(1.0f));
    // Opens and fades once for each word, 2.0 s in all. The zero-length scale closes the width
    // again for the second opening. The start signal hangs on this sequence and comes before
    // RemoveSelf, because removing the sprite ends its actions.
    banner->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeTo::create(0.5f, kBannerOpacity), engine::ScaleTo::create(0.5f, 1.2f)}),
        engine::FadeOut::create(0.5f),
        engine::ScaleTo::create(0.0f, 0.0f, 1.2f),
        engine::Spawn::create(
            {engine::FadeTo::create(0.5f, kBannerOpacity), engine::ScaleTo::create(0.5f, 0.9f, 1.2f)}),
        engine::FadeOut::create(0.5f),
        engine::CallFunc::create([this] { startStep(); }),
        engine::RemoveSelf::create(),
    }));
}

// The callback comes last, so whoever is called finds the layer started and the pause button
// enabled.
void FunctionLayer::startStep() {
    isStarted = true;
    if (progressDot) {
        const float width = engine::Director::getInstance().getVisibleSize().width;
        // The dot crosses the visible width at constant speed: 960 wide in 120 s is 8 per second.
        // The duration is fixed here, so a later setMusicTime does not change it.
        progressDot->runAction(engine::MoveBy::create(musicTime, {width, 0.0f}));
    }
    if (pauseButton) pauseButton->setEnabled(true);
    if (startCallback) startCallback();
}

void FunctionLayer::setMusicTime(float seconds) { musicTime = seconds; }

void FunctionLayer::getButtonState(SoundKeyNode::TouchGrade grade, float factor) {
    applyJudgement(grade, scoreMainNote(grade, factor));
}

void FunctionLayer::getButtonStateByLinkChild(SoundKeyNode::TouchGrade grade, float factor) {
    applyJudgement(grade, scoreLinkChild(grade, factor));
}

void FunctionLayer::applyJudgement(SoundKeyNode::TouchGrade grade, const JudgementScore& judgement) {
    // Grows with every judgement, whether or not points were earned, so it keeps the total that
    // was attainable so far.
    result.fullScore += judgement.maxPoints;
    if (int* count = countOf(grade)) ++*count;
    switch (judgement.combo) {
    case ComboChange::Raise:
        addScore(judgement.points);
        addComboNum();
        break;
    case ComboChange::Keep:
        addScore(judgement.points);
        break;
    case ComboChange::Break:
        // No points are added on a break, even if the judgement carries some.
        missCombo();
        break;
    case ComboChange::None:
        break;
    }
    tellHud();
}

void FunctionLayer::tellHud() const {
    PlayObserver::Hud hud;
    hud.score = result.score;
    hud.fullScore = result.fullScore;
    hud.combo = comboNum;
    // result.highestCombo is updated when a streak ends, so a running streak may already be
    // longer: a stored 40 and a current 55 report 55.
    hud.highestCombo = comboNum > result.highestCombo ? comboNum : result.highestCombo;
    hud.perfect = result.perfectNum;
    hud.good = result.goodNum;
    hud.bad = result.badNum;
    hud.miss = result.missNum;
    Manager::getPlayObserver().hudChanged(hud);
}

// Points into `result`, so the caller can count in place; null for a grade outside the four.
int* FunctionLayer::countOf(SoundKeyNode::TouchGrade grade) {
    switch (grade) {
    case SoundKeyNode::Perfect:
        return &result.perfectNum;
    case SoundKeyNode::Good:
        return &result.goodNum;
    case SoundKeyNode::Bad:
        return &result.badNum;
    case SoundKeyNode::Miss:
        return &result.missNum;
    }
    return nullptr;
}

void FunctionLayer::addScore(int points) {
    result.score += points;
    // The distance left at the moment of the gain, which update passes on unchanged for the whole
    // roll. With 900 displayed and 1000 rising by 200, the gap is 300.
    scoreGap = result.score - displayedScore;
}

void FunctionLayer::update(float delta) {
    if (displayedScore == result.score) return;
    displayedScore = rollDisplayedScore(displayedScore, result.score, scoreGap, delta);
    if (scoreNumText) scoreNumText->setString(formatScore(displayedScore));
}

void FunctionLayer::addComboNum() {
    ++comboNum;
    if (!comboNode) return;
    // A new streak may start while missCombo's fade is still running; unless that is stopped, its
    // Hide would make the counter vanish again.
    if (comboNum == 1) {
        comboNode->stopAllActions();
        comboNode->setOpacity(0);
        comboNode->runAction(engine::FadeIn::create(0.2f));
        comboNode->setVisible(true);
    }
    if (comboNumText) comboNumText->setString(std::to_string(comboNum));
    comboNode->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)}));
}

void FunctionLayer::missCombo() {
    // A break without a streak must not restart the fade.
    if (comboNum == 0) return;
    // The streak has to be saved before the next line clears it.
    if (comboNum > result.highestCombo) result.highestCombo = comboNum;
    comboNum = 0;
    if (!comboNode) return;
    comboNode->stopAllActions();
    comboNode->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::Hide::create()}));
}

void FunctionLayer::endGame(int) {
    // The streak still running at the end counts.
    if (comboNum > result.highestCombo) result.highestCombo = comboNum;
    result.level = Manager::getGameLevel();
    // The results screen reads this data as it is built, so it must be stored before that scene is
    // created.
    Manager::setEndData(result);
}
