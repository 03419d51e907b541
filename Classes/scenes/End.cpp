/*
 * Plays the results of a finished game as one timetable that is queued while the scene is being
 * built. init looks up the layout's nodes, wires the buttons, shows the old balances and then
 * calls initAction, which settles the game into `result` and lets the stage methods queue delayed
 * actions on the nodes. The stages read `result` and rely on prepareInitialState having hidden
 * their nodes first. Number labels count up through a chain of short delayed calls on the scene
 * itself. Touches and the back key lead to another scene or to a dialog, independently of how far
 * the presentation has come.
 */
#include "scenes/End.h"

#include "data/ResultRules.h"
#include "scenes/BackKey.h"
#include "scenes/BaseDialogLayer.h"
#include "scenes/ButtonFeedback.h"
#include "scenes/CountUp.h"
#include "scenes/LabelText.h"
#include "scenes/LayoutNodes.h"
#include "scenes/LevelInfoDialogLayer.h"
#include "services/JniManager.h"
#include "services/Manager.h"
#include "services/PlayObserver.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kTag = "End";

// The timetable's times, in seconds from the moment the scene starts running
// (the steps themselves are the table in End::initAction).
constexpr float kShadowFade = 0.8f;
// Starts 0.1 s before the shadows have finished their 0.8 s fade, so the two overlap.
constexpr float kFiguresAt = 0.7f;
constexpr float kShortFade = 0.3f;
constexpr float kGradeCaptionAt = 1.5f;
constexpr float kGradeAt = 2.0f;
constexpr float kGradeShrink = 0.4f;
constexpr float kGradeStampScale = 2.0f;
constexpr float kRecordAt = 3.0f;
constexpr float kRecordShrink = 0.6f;
constexpr float kRecordStampScale = 1.5f;
constexpr float kAwardAt = 3.0f;
constexpr float kLevelUpAfterAward = 0.5f;
// Pushes the unlock panel back when the level rose: 3.0 + 3.0 puts it at 6.0 s instead of 3.0 s.
constexpr float kLevelUpShowTime = 3.0f;
constexpr float kCountStep = 0.02f;

// A stamped picture starts at three times its size and shrinks to scale 1.0. Its opacity jumps to
// kStampJumpOpacity at the start of the shrink; kStampCopyOpacity belongs to the separate copy
// made by stamp().
constexpr float kStampStartScale = 3.0f;
constexpr std::uint8_t kStampJumpOpacity = 150;
constexpr std::uint8_t kStampCopyOpacity = 100;
// A local z-order, so it ranks a node among its siblings. stamp() gives its copy the same value as
// the picture.
constexpr int kTopOfDataNode = 2;

// The member pointer lets one table serve both the first text of a label and the target of its
// count.
struct Figure {
    const char* name;
    int EndData::*value;
    float countSeconds;
};

// Row i belongs to figureLabels[i], so rows and array must keep the same order and length. Row 0
// has to stay the score, because prepareInitialState treats index 0 differently from the rest.
constexpr Figure kFigures[] = {
    {"scoreNumText", &EndData::score, 0.65f},        {"highestComboNumText", &EndData::highestCombo, 0.7f},
    {"perfectNumText", &EndData::perfectNum, 0.75f}, {"goodNumText", &EndData::goodNum, 0.8f},
    {"badNumText", &EndData::badNum, 0.95f},         {"missNumText", &EndData::missNum, 1.0f},
};

// Parallel to `captions`. There is no entry for the score, so caption i goes with figure i + 1.
constexpr const char* kCaptions[] = {"highestComboText", "perfectText", "goodText", "badText", "missText"};

// D and None share a picture, and a value outside the enumeration also falls through to it, so the
// result is never null.
const char* gradePicture(ScoreGrade grade) {
    switch (grade) {
    case ScoreGrade::S:
        return "end_grade_s.png";
    case ScoreGrade::A:
        return "end_grade_a.png";
    case ScoreGrade::B:
        return "end_grade_b.png";
    case ScoreGrade::C:
        return "end_grade_c.png";
    case ScoreGrade::D:
    case ScoreGrade::None:
        break;
    }
    return "end_grade_d.png";
}

std::string decimalText(int value) { return std::to_string(value); }
std::string plusText(int value) { return "+" + std::to_string(value); }

// Layout nodes can be missing, so this helper and runOn let a stage skip one node and carry on
// with the others.
void setOpacityOf(engine::Node* node, std::uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

void runOn(engine::Node* node, engine::Action* action) {
    if (node) node->runAction(action);
}

// The wait is part of the action, which lets the whole presentation be queued in one pass. The
// node must already be at opacity 0, or it would be seen during the wait.
engine::Action* fadeInAfter(float delay, float duration) {
    return engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(duration)});
}

// Starts big and faint, then settles onto its place.
engine::Action* stampDown(float delay, float shrink) {
    // The zero-length fade makes the opacity jump rather than glide. With delay 2.0 and shrink 0.4
    // the picture appears at 2.0 s and rests at scale 1.0 at 2.4 s; the caller sets the larger
    // starting scale.
    return engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::Show::create(),
        engine::FadeTo::create(0.0f, kStampJumpOpacity),
        engine::Spawn::create({engine::FadeIn::create(shrink), engine::ScaleTo::create(shrink, 1.0f)}),
    });
}

} // namespace

engine::Scene* End::createScene() { return engine::Scene::createWith(create()); }

End* End::create() { return engine::createInitialized<End>(); }

bool End::init() {
    if (!engine::Layer::init()) return false;
    rootNode = engine::LayoutLoader::load("endScene.csb");
    if (rootNode) addChild(rootNode);
    // findNodes comes first because the three calls after it work on the members it fills.
    findNodes();
    attachButtons();
    showBalances();
    initAction();
    return true;
}

// Parents are looked up before their children, since a child's search starts from the parent's
// member. Reordering these lines would start a search from a member that is still null.
void End::findNodes() {
    engine::Node* bg = findLayoutNode(rootNode, "bg", kTag);
    topShadow = findLayoutNode(bg, "topShadow", kTag);
    bottomShadow = findLayoutNode(bg, "bottomShadow", kTag);
    backButton = findLayoutNodeAs<engine::ui::Widget>(bg, "backButton", kTag);
    replayButton = findLayoutNodeAs<engine::ui::Widget>(bg, "replayButton", kTag);
    notesBarButton = findLayoutNodeAs<engine::ui::Widget>(bg, "notesBarButton", kTag);
    levelBarButton = findLayoutNodeAs<engine::ui::Widget>(bg, "levelBarButton", kTag);
    // Both bars have a child called "numText", so the search has to start at the bar and not at
    // "bg".
    notesBarNumText = findLayoutNode(notesBarButton, "numText", kTag);
    levelBarNumText = findLayoutNode(levelBarButton, "numText", kTag);
    gameCenterNode = findLayoutNode(bg, "gameCenterNode", kTag);
    gameCenterButton = findLayoutNodeAs<engine::ui::Widget>(gameCenterNode, "gameCenterButton", kTag);

    dataNode = findLayoutNode(bg, "dataNode", kTag);
    line1 = findLayoutNode(dataNode, "line1", kTag);
    line2 = findLayoutNode(dataNode, "line2", kTag);
    gradeCaption = findLayoutNode(dataNode, "text", kTag);
    gradeScore = findLayoutNode(dataNode, "gradeScore", kTag);
    icon = findLayoutNode(gradeScore, "icon", kTag);
    newRecord = findLayoutNode(dataNode, "newRecord", kTag);
    for (std::size_t i = 0; i < figureLabels.size(); ++i) {
        figureLabels[i] = findLayoutNode(dataNode, kFigures[i].name, kTag);
    }
    for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = findLayoutNode(dataNode, kCaptions[i], kTag);

    awardNode = findLayoutNode(bg, "awardNode", kTag);
    awardNumText = findLayoutNode(awardNode.get(), "awardNumText", kTag);
    awardNote = findLayoutNode(awardNode.get(), "note", kTag);
    awardLight = findLayoutNode(awardNode.get(), "light", kTag);
    levelUp = findLayoutNode(awardNode.get(), "levelUp", kTag);
    unlockBg = findLayoutNode(bg, "unlockBg", kTag);
}

void End::attachButtons() {
    // notesBarButton is left out on purpose of the list: it gets no listener here and serves as a
    // display that fades in with the others.
    for (engine::ui::Widget* button : {backButton, replayButton, levelBarButton, gameCenterButton}) {
        if (!button) continue;
        // The scene owns its buttons, so the callback cannot outlive it.
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { buttonTouch(sender, type); });
    }
}

// Before the game's consequences are settled: the bars first show what the
// player had, and catch up as the presentation reaches them.
void End::showBalances() {
    setLabelText(notesBarNumText, std::to_string(Manager::getNotesNumber()), kTag);
    setLabelText(levelBarNumText, std::to_string(Manager::getPlayerLevel()), kTag);
}

// Each row of the table gives a start time, a condition and a stage method. Times and conditions
// are functions of the result because the unlock step moves with a level-up and four of the steps
// can be absent.
void End::initAction() {
    struct Step {
        float (*at)(const GameResult&);
        bool (*shows)(const GameResult&);
        void (End::*stage)(float at);
    };
    using R = const GameResult&;
    // In this order: steps that start together act in it.
    static constexpr Step kSteps[] = {
        {[](R) { return 0.0f; }, [](R) { return true; }, &End::stageShadows},
        {[](R) { return kFiguresAt; }, [](R) { return true; }, &End::stageFigures},
        {[](R) { return kGradeCaptionAt; }, [](R) { return true; }, &End::stageGradeCaption},
        {[](R) { return kGradeAt; }, [](R) { return true; }, &End::stageGrade},
        {[](R) { return kRecordAt; }, [](R r) { return r.newRecordBadge; }, &End::stageNewRecord},
        {[](R) { return kAwardAt; }, [](R r) { return ResultRules::earnsAwards(r.grade); }, &End::stageAward},
        {[](R) { return kAwardAt; }, [](R r) { return r.levelRose(); }, &End::stageLevelUp},
        // After the level-up display when there is one.
        {[](R r) { return kAwardAt + (r.levelRose() ? kLevelUpShowTime : 0.0f); },
         [](R r) { return r.unlockedSongs.has_value(); }, &End::stageUnlock},
    };
    // Has to precede the loop, whose conditions and times read `result`. Calling initAction a
    // second time would settle the game again.
    result = ResultSettlement::settle(Manager::getEndData());
    Manager::getPlayObserver().resultsShown(result);
    // Must run after the settlement, whose figures it writes into the labels, and before the
    // stages, whose fades start from opacity 0.
    prepareInitialState();
    for (const Step& step : kSteps) {
        // A step that is not shown leaves its nodes as they were prepared: without a record, for
        // instance, the badge stays at opacity 0.
        if (step.shows(result)) (this->*step.stage)(step.at(result));
    }
}

void End::prepareInitialState() {
    // The award, level-up and unlock panels are not in this list; their own stages set their
    // starting state.
    for (engine::Node* node :
         {topShadow, bottomShadow, gameCenterNode, line1, newRecord, line2, icon, gradeCaption, gradeScore}) {
        setOpacityOf(node, 0);
    }
    // A loop of its own, because a braced list needs one element type and these are Widget
    // pointers.
    for (engine::ui::Widget* button : {levelBarButton, notesBarButton, backButton, replayButton}) {
        setOpacityOf(button, 0);
    }
    for (engine::Node* label : figureLabels) setOpacityOf(label, 0);
    for (engine::Node* caption : captions) setOpacityOf(caption, 0);
    if (icon) icon->setLocalZOrder(kTopOfDataNode);
    if (newRecord) newRecord->setLocalZOrder(kTopOfDataNode);

    // The score waits at "0". The other figures hold their final value, still transparent, until
    // the first step of their count overwrites it.
    setLabelText(figureLabels[0], "0", kTag);
    for (std::size_t i = 1; i < figureLabels.size(); ++i) {
        setLabelText(figureLabels[i], std::to_string(result.game.*kFigures[i].value), kTag);
    }
}

void End::stageShadows(float at) {
    runOn(topShadow, fadeInAfter(at, kShadowFade));
    runOn(bottomShadow, fadeInAfter(at, kShadowFade));
}

void End::stageFigures(float at) {
    afterSeconds(at, [] { Manager::playSoundEffect(TsvSoundEffect::EndScoreAppear); });
    // The casts give the braced list a single element type, as it mixes Widget and Node pointers.
    for (engine::Node* node : {static_cast<engine::Node*>(backButton), static_cast<engine::Node*>(replayButton),
                               static_cast<engine::Node*>(levelBarButton), static_cast<engine::Node*>(notesBarButton),
                               gameCenterNode, line1}) {
        runOn(node, fadeInAfter(at, kShortFade));
    }
    for (engine::Node* caption : captions) runOn(caption, fadeInAfter(at, kShortFade));
    for (std::size_t i = 0; i < figureLabels.size(); ++i) {
        runOn(figureLabels[i], fadeInAfter(at, kShortFade));
        scrollNum(figureLabels[i], result.game.*kFigures[i].value, kFigures[i].countSeconds, at);
    }
}

void End::stageGradeCaption(float at) {
    if (line2) {
        // Flat in width but at full height, so the line opens sideways from nothing while it fades
        // in, from 1.5 s to 1.8 s.
        line2->setScale(0.0f, 1.0f);
        line2->runAction(engine::Sequence::create({
            engine::DelayTime::create(at),
            engine::Spawn::create({engine::FadeIn::create(kShortFade), engine::ScaleTo::create(kShortFade, 1.0f)}),
        }));
    }
    runOn(gradeScore, fadeInAfter(at, kShortFade));
    runOn(gradeCaption, fadeInAfter(at, kShortFade));
}

void End::stageGrade(float at) {
    if (!icon) return;
    // If the node is no sprite, the animation below still runs, but stamp() will skip its copy for
    // the same reason.
    if (auto* picture = dynamic_cast<engine::Sprite*>(icon)) {
        picture->setSpriteFrame(gradePicture(result.grade));
    } else {
        engine::log(kTag, "\"icon\" is not a sprite; the grade picture stays as the layout has it");
    }
    // The jump to triple size goes unseen, because the icon is at opacity 0 until stampDown's
    // delay has passed.
    icon->setScale(kStampStartScale);
    // Sound and stamp sit in the same sequence as the shrink, so they come when the icon has
    // landed: 2.0 + 0.4 = 2.4 s.
    icon->runAction(engine::Sequence::create({
        stampDown(at, kGradeShrink),
        engine::CallFunc::create([this] {
            Manager::playSoundEffect(TsvSoundEffect::EndGradeAppear);
            stamp(icon, kGradeStampScale);
        }),
    }));
}

void End::stageNewRecord(float at) {
    if (!newRecord) return;
    newRecord->setScale(kStampStartScale);
    // Same pattern as the grade, with a slower shrink: the badge lands at 3.0 + 0.6 = 3.6 s.
    newRecord->runAction(engine::Sequence::create({
        stampDown(at, kRecordShrink),
        engine::CallFunc::create([this] {
            Manager::playSoundEffect(TsvSoundEffect::EndNewRecord);
            stamp(newRecord, kRecordStampScale);
        }),
    }));
}

// Works on a second sprite, so the original keeps its place and scale while the copy grows and
// disappears. It reads the picture at the moment of the call, which is why the callers run it
// after the picture has settled.
void End::stamp(engine::Node* node, float scale) {
    auto* picture = dynamic_cast<engine::Sprite*>(node);
    engine::Node* parent = node ? node->getParent() : nullptr;
    if (!picture || !parent) {
        engine::log(kTag, "a stamp needs a sprite in the layout; skipped");
        return;
    }
    engine::Sprite* copy = engine::Sprite::create();
    if (!copy) return;
    copy->setContentSize(picture->getContentSize());
    // A picture without a frame object still has a frame name to copy from.
    if (picture->getSpriteFrame()) {
        copy->setSpriteFrame(picture->getSpriteFrame());
    } else {
        copy->setSpriteFrame(picture->getSpriteFrameName());
    }
    // The changed name keeps a lookup of the original's name from matching the copy.
    copy->setName(picture->getName() + "Stamp");
    copy->setAnchorPoint(picture->getAnchorPoint());
    copy->setPosition(picture->getPosition());
    copy->setOpacity(kStampCopyOpacity);
    // The copy needs the same parent, because the position taken over above is in that parent's
    // coordinates.
    parent->addChild(copy, picture->getLocalZOrder());
    // Growing takes 0.4 s; the fade waits 0.2 s and lasts 0.2 s, so both end together and the copy
    // then removes itself. The grade's copy lives from 2.4 s to 2.8 s.
    copy->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::ScaleTo::create(0.4f, scale),
            engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeOut::create(0.2f)}),
        }),
        engine::RemoveSelf::create(),
    }));
}

void End::stageAward(float at) {
    // The balance catches up when the flying award reaches the bar.
    afterSeconds(at + 3.0f, [this] { setLabelText(notesBarNumText, std::to_string(Manager::getNotesNumber()), kTag); });
    if (!awardNode) return;
    awardNode->setVisible(true);
    awardNode->setOpacity(0);
    awardNode->setScale(0.0f);
    setLabelText(awardNumText.get(), plusText(result.notesAward), kTag);
    // Spins from the start, unseen while the panel is at scale 0. Having no end of its own, it
    // runs apart from the panel's sequence.
    runOn(awardLight.get(), engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    awardNode->runAction(engine::Sequence::create({
        engine::DelayTime::create(at),
        engine::CallFunc::create([] { Manager::playSoundEffect(TsvSoundEffect::EndAwardNotes); }),
        engine::Spawn::create({engine::FadeIn::create(0.5f), engine::ScaleTo::create(0.5f, 1.0f)}),
        engine::DelayTime::create(1.5f),
        engine::CallFunc::create([this] {
            runOn(awardNote.get(), engine::ScaleTo::create(0.5f, 0.0f));
            runOn(awardLight.get(), engine::ScaleTo::create(0.5f, 0.0f));
        }),
        engine::DelayTime::create(2.0f),
        engine::RemoveSelf::create(),
    }));

    if (!awardNumText || !awardNumText->getParent()) return;
    // Without a bar label to aim for, the number keeps its own position as target and just shrinks
    // and fades.
    engine::Vec2 target = awardNumText->getPosition();
    if (notesBarNumText && notesBarNumText->getParent()) {
        // The number moves in the panel's coordinates, so the panel's position is taken off the
        // bar label's world position: (900, 600) less (480, 320) gives (420, 280). This counts on
        // the panel's parent sitting at the world origin and on the panel being at scale 1.0
        // during the flight.
        target = notesBarNumText->getParent()->convertToWorldSpace(notesBarNumText->getPosition()) -
                 awardNode->getPosition();
    }
    awardNumText->runAction(engine::Sequence::create({
        engine::DelayTime::create(at + 2.0f),
        engine::Spawn::create({engine::MoveTo::create(1.0f, target), engine::ScaleTo::create(1.0f, 0.5f)}),
        engine::Spawn::create({engine::FadeOut::create(kShortFade), engine::ScaleTo::create(kShortFade, 1.0f)}),
    }));
}

// With `at` = 3.0 everything here starts at 3.5 s. An award of 30 with a bonus of 20 counts from
// "+30" to "+50" by 4.0 s, before the number takes off at 5.0 s. The level-up picture rises and is
// gone by 4.5 s, well before the panel that holds it is removed.
void End::stageLevelUp(float at) {
    at += kLevelUpAfterAward;
    scrollAwardNotesNum(awardNumText.get(), result.notesAward, result.notesAward + result.levelUpBonusNotes, 0.5f, at);
    afterSeconds(at, [this] { setLabelText(levelBarNumText, std::to_string(result.playerLevelAfter), kTag); });
    if (!levelUp) return;
    levelUp->setVisible(true);
    levelUp->setOpacity(0);
    levelUp->runAction(engine::Sequence::create({
        engine::DelayTime::create(at),
        engine::Spawn::create({
            engine::MoveBy::create(1.0f, {0.0f, 100.0f}),
            engine::Sequence::create(
                {engine::FadeIn::create(0.5f), engine::DelayTime::create(0.2f), engine::FadeOut::create(0.3f)}),
        }),
    }));
}

void End::stageUnlock(float at) {
    if (!unlockBg) return;
    // The optional is read unchecked: the step table calls this stage only when unlockedSongs has
    // a value, and a direct call must make sure of the same.
    const UnlockedSongs songs = *result.unlockedSongs;
    setLabelText(findLayoutNode(unlockBg.get(), "nameText1", kTag),
                 "1. " + Manager::getMusicBasic(songs.first).musicName, kTag);
    setLabelText(findLayoutNode(unlockBg.get(), "nameText2", kTag),
                 "2. " + Manager::getMusicBasic(songs.second).musicName, kTag);
    setLabelText(findLayoutNode(unlockBg.get(), "levelNumText", kTag), std::to_string(result.playerLevelAfter), kTag);

    const engine::Size window = engine::Director::getInstance().getWinSize();
    // The content size does not include the scale, so it is multiplied in. A panel 400 high at
    // scale 0.5 has a half height of 100; in a window 640 high it starts at y = 740, just above
    // the top edge, and leaves to y = -100, just below the bottom. This takes the anchor to be in
    // the middle.
    const float halfHeight = unlockBg->getContentSize().height * unlockBg->getScaleY() / 2.0f;
    const float centreX = window.width / 2.0f;
    unlockBg->setVisible(true);
    unlockBg->setPosition(centreX, window.height + halfHeight);
    // After a level-up the panel enters at 6.0 s, stands in the centre from 6.5 s to 8.5 s and is
    // gone at 9.0 s.
    unlockBg->runAction(engine::Sequence::create({
        engine::DelayTime::create(at),
        engine::MoveTo::create(0.5f, {centreX, window.height / 2.0f}),
        engine::DelayTime::create(2.0f),
        engine::MoveTo::create(0.5f, {centreX, -halfHeight}),
        engine::RemoveSelf::create(),
    }));
}

void End::afterSeconds(float seconds, std::function<void()> call) {
    runAction(
        engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(call))}));
}

void End::scrollNum(engine::Node* label, int value, float duration, float delay) {
    countUp(label, CountUp(0, value, duration), delay, decimalText);
}

void End::scrollNumFunc(engine::Node* label, CountUp count) { countStep(label, count, decimalText); }

void End::scrollAwardNotesNum(engine::Node* label, int from, int to, float duration, float delay) {
    countUp(label, CountUp(from, to, duration), delay, plusText);
}

void End::scrollAwardNotesNumFunc(engine::Node* label, CountUp count) { countStep(label, count, plusText); }

// The label is held by reference count because its panel may remove itself while calls are still
// pending. The clock is started inside the delayed call, so the delay does not count towards the
// duration; `mutable` is needed because starting changes the captured copy.
void End::countUp(engine::Node* label, CountUp count, float delay, CountText text) {
    if (!label) return;
    engine::RefPtr<engine::Node> held(label);
    afterSeconds(delay, [this, held, count, text]() mutable {
        count.start(Manager::getCurrentTime());
        afterSeconds(kCountStep, [this, held, count, text] { countStep(held, count, text); });
    });
}

// The count travels by value: each step advances its own copy and hands it to the next. The time
// comes from the clock, not from the number of steps, so late frames do not have to be made up
// for.
void End::countStep(engine::RefPtr<engine::Node> label, CountUp count, CountText text) {
    count.advance(Manager::getCurrentTime());
    setLabelText(label.get(), text(count.value()), kTag);
    // Checked after the label is written, so the last value is shown before the chain stops.
    if (count.isDone()) return;
    afterSeconds(kCountStep, [this, label, count, text] { countStep(label, count, text); });
}

void End::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Registered after the transition, so a back press while the scene is still coming in is not
    // answered here.
    listenForBackKey(this, [this] { onBackKey(); });
}

void End::onBackKey() {
    if (closeTopDialogLayer(dialogLayers)) return;
    Manager::goScene(TsvSceneManage::LevelSelect);
}

// The list is a member of the host, which gives it the lifetime openDialogLayer asks for.
void End::initDialogLayer(BaseDialogLayer* dialog) { openDialogLayer(*this, dialogLayers, dialog); }

void End::buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The null check matters: a button missing from the layout is a null member, which a null
    // sender would match.
    const bool shrinks = sender && (sender == backButton || sender == replayButton);
    if (answerButtonTouch(sender, type, shrinks ? PressLook::Shrink : PressLook::Dim)) act(sender);
}

void End::act(engine::Ref* sender) {
    // Without this guard a null sender would equal a missing backButton and leave the scene.
    if (!sender) return;
    if (sender == backButton) {
        Manager::goScene(TsvSceneManage::LevelSelect);
    } else if (sender == replayButton) {
        Manager::goScene(TsvSceneManage::Game);
    } else if (sender == levelBarButton) {
        openLevelInfoDialog();
    } else if (sender == gameCenterButton) {
        JniManager().showLeaderboard();
    }
}

void End::openLevelInfoDialog() {
    LevelInfoDialogLayer* dialog = LevelInfoDialogLayer::create();
    if (!dialog) {
        engine::log(kTag, "the level dialog could not be built; the level bar does nothing");
        return;
    }
    // Going through initDialogLayer puts the dialog in the list, where the back key finds it.
    initDialogLayer(dialog);
}
