// Judging the touches the game offers a note, and reporting the judgement.

#include "scenes/SoundKeyNode.h"

#include "common/Untility.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "scenes/NoteTiming.h"
#include "scenes/SoundKeyPictures.h"
#include "services/Manager.h"

#include <cmath>

namespace pictures = sound_key_pictures;

namespace {

// Measured in a straight line from the touch-down point, in the note's own space; a swipe of
// exactly 60 is not enough.
constexpr float kSlideDistance = 60.0f;
constexpr float kSlideTolerance = 22.5f; // degrees either side of the arrow

float length(const engine::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

const char* gradePicture(SoundKeyNode::TouchGrade grade) {
    switch (grade) {
    case SoundKeyNode::Bad:
        return "game_effect_text_bad.png";
    case SoundKeyNode::Perfect:
        return "game_effect_text_perfect.png";
    case SoundKeyNode::Good:
        return "game_effect_text_good.png";
    case SoundKeyNode::Miss:
        return "game_effect_text_miss.png";
    }
    // A value outside the cases above falls back to the miss picture.
    return "game_effect_text_miss.png";
}

// How close to the perfect moment: the good stage rises from 0 to 1 over
// `goodLength`, the perfect stage falls from 1 to 0 over its length.
float timingFactor(SoundKeyNode::TouchGrade grade, float stageTime, float goodLength) {
    // For a link button whose good stage lasts 0.6 seconds, a hit 0.3 seconds into it gives 0.5.
    // Dividing by the button's own length lets later buttons, which wait longer, still reach 1 at
    // their perfect moment.
    if (grade == SoundKeyNode::Good) return stageTime / goodLength;
    if (grade == SoundKeyNode::Perfect) return 1.0f - stageTime / note_timing::kPerfectTime;
    return 0.0f;
}

PlayObserver::Grade observedGrade(SoundKeyNode::TouchGrade grade) {
    switch (grade) {
    case SoundKeyNode::Bad:
        return PlayObserver::Grade::Bad;
    case SoundKeyNode::Perfect:
        return PlayObserver::Grade::Perfect;
    case SoundKeyNode::Good:
        return PlayObserver::Grade::Good;
    case SoundKeyNode::Miss:
        return PlayObserver::Grade::Miss;
    }
    return PlayObserver::Grade::Miss;
}

} // namespace

// The location is relative to the note, so its length is the distance from the note's origin.
// Rests and notes that are no longer active refuse every touch.
bool SoundKeyNode::touchesNote(const engine::Vec2& nodeLocation) const {
    return isActive && !isEmpty() && length(nodeLocation) < getTouchRadius();
}

// Returns whether the note takes the touch. Slide and link notes remember the finger in touchId
// for the calls that follow; a tap note is judged at once and needs no owner.
bool SoundKeyNode::touchBegan(const engine::Vec2& location, int id) {
    const engine::Vec2 local = convertToNodeSpace(location);
    if (!touchesNote(local)) return false;
    switch (soundKeyType) {
    case SoundButton:
        clickBy(id);
        break;
    case SlideButton:
        // A new touch-down replaces the owner; the swipe is judged on moves.
        touchId = id;
        touchBeganPos = local;
        break;
    case LinkButton:
        touchId = id;
        clickBy(id);
        break;
    }
    return true;
}

bool SoundKeyNode::isSwipeDone(const engine::Vec2& nodeLocation) const {
    const engine::Vec2 swipe = nodeLocation - touchBeganPos;
    float diff = std::fabs(slideAngle - GetAngleForVec2(swipe));
    // Folds the difference onto the shorter way round: -135 and 225 are the same direction and
    // differ by 360, which becomes 0.
    if (diff > 180.0f) diff = std::fabs(diff - 360.0f);
    return length(swipe) > kSlideDistance && diff < kSlideTolerance;
}

bool SoundKeyNode::touchMoved(const engine::Vec2& location, int id) {
    if (id != touchId) return false;
    // The owning finger stays claimed by the note even when there is nothing left to hit.
    if (!isActive) return true;
    const engine::Vec2 local = convertToNodeSpace(location);
    if (soundKeyType == SlideButton) {
        if (isSwipeDone(local)) clickBy(id);
    } else if (soundKeyType == LinkButton && !linkChildren.empty()) {
        // The finger traces the chain: each button is hit as it passes over.
        const LinkChild* first = linkChildren.front();
        // At most one button is hit per call. The next becomes the front only after this one is
        // erased, so it waits for a further move of the finger.
        if (first->touchGrade != Miss && length(first->button->getPosition() - local) < getTouchRadius()) clickBy(id);
    }
    return true;
}

bool SoundKeyNode::touchEnded(int id) {
    if (id != touchId) return false;
    touchId = -1;
    if (isLinkButton()) {
        // Lifting the finger ends the chain: the rest runs out unjudged.
        isActive = false;
        // The buttons' timelines are not stopped, so each one left still reaches its own run-out,
        // and the last of them takes the note away.
        buttonLighten(false);
    }
    return true;
}

// hittingTouch is set only around the click, so judgements from auto-play or a run-out carry no
// finger. The extra reference is needed because click() can lead to the note being dropped, and
// the reset afterwards still writes to it.
void SoundKeyNode::clickBy(int id) {
    engine::RefPtr<SoundKeyNode> keep(this);
    hittingTouch = id;
    click();
    hittingTouch.reset();
}

// The order matters for links: sound and grade both read the front button, which
// disappearAndRemove() then erases.
void SoundKeyNode::click() {
    playSound();
    showTouchGrade();
    disappearAndRemove(false);
}

SoundKeyNode::TouchGrade SoundKeyNode::currentGrade() const {
    if (isLinkButton()) return linkChildren.empty() ? touchGrade : linkChildren.front()->touchGrade;
    return touchGrade;
}

void SoundKeyNode::showTouchGrade() {
    const TouchGrade grade = currentGrade();
    reportGrade(grade);
    showGradePicture(grade);
}

// The first report goes to buttonStateCallback and later buttons of a chain to
// linkChildButtonStateCallback, never both, as the second requires isFirstReport to be false.
// Auto-play calls neither, yet the observer is told in every case.
void SoundKeyNode::reportGrade(TouchGrade grade) {
    const bool laterButton = isLinkButton() && !isFirstReport && !linkChildren.empty();
    // The first button can use kGoodTime because its perfectDelay comes to the same value; later
    // buttons have their own.
    const float factor =
        timingFactor(grade, stageTime, laterButton ? linkChildren.front()->perfectDelay : note_timing::kGoodTime);
    PlayObserver::Report report = PlayObserver::Report::None;
    if (!isAutoPlay && laterButton && linkChildButtonStateCallback) report = PlayObserver::Report::Child;
    if (!isAutoPlay && isFirstReport && buttonStateCallback) report = PlayObserver::Report::Main;
    // The observer hears of the judgement, and of which callback is coming, before that callback
    // runs.
    tellJudgement(grade, factor, report);
    if (report == PlayObserver::Report::Child) linkChildButtonStateCallback(grade, factor);
    if (report == PlayObserver::Report::Main) {
        buttonStateCallback(grade, factor);
        isFirstReport = false;
    }
}

void SoundKeyNode::tellJudgement(TouchGrade grade, float factor, PlayObserver::Report report) const {
    // Notes outside a game (the tutorial's) are not part of any play.
    if (noteId < 0) return;
    PlayObserver::Judgement judgement;
    judgement.note = noteId;
    judgement.button = isLinkButton() ? judgedButtons : 0;
    judgement.grade = observedGrade(grade);
    judgement.factor = factor;
    judgement.touch = hittingTouch;
    judgement.report = report;
    Manager::getPlayObserver().noteJudged(judgement);
}

void SoundKeyNode::showGradePicture(TouchGrade grade) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(gradePicture(grade));
    picture->setOpacity(0);
    picture->setScale(0.0f);
    // A link's grade appears at the button being judged, which is why this has to run before that
    // button leaves the chain.
    if (isLinkButton() && !linkChildren.empty()) picture->setPosition(linkChildren.front()->button->getPosition());
    addChild(picture, 2);
    // Takes 0.7 seconds and ends at scale 0 without removing the picture, which goes with the
    // note. scheduleRemoval() waits longer than a second, so the picture finishes first.
    picture->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::ScaleTo::create(0.2f, 1.0f), engine::FadeIn::create(0.2f)}),
        engine::DelayTime::create(0.3f),
        engine::ScaleTo::create(0.2f, 0.0f),
    }));
}

void SoundKeyNode::buttonLighten(bool on) {
    switch (soundKeyType) {
    case SoundButton:
        if (buttonSprite) buttonSprite->setSpriteFrame(on ? pictures::kTapLight : pictures::kTapDark);
        break;
    case SlideButton:
        if (buttonSprite) buttonSprite->setSpriteFrame(on ? pictures::kSlideLight : pictures::kSlideDark);
        break;
    case LinkButton:
        // Lit buttons light one by one in their own timelines.
        if (on) break;
        // Only the buttons still in the chain go dark; those already hit have left it and are
        // fading out.
        for (LinkChild* child : linkChildren) {
            child->button->setSpriteFrame(pictures::kLinkDarkButton);
            if (child->line) child->line->setSpriteFrame(pictures::kLinkDarkLine);
        }
        break;
    }
}
