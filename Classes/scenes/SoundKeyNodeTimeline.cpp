// The show and the judging stages of a note, and its disappearance.

#include "scenes/SoundKeyNode.h"

#include "common/Untility.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmaturePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "scenes/NoteTiming.h"
#include "scenes/SoundKeyPictures.h"

namespace pictures = sound_key_pictures;

namespace {

using note_timing::kBrightenTime;
using note_timing::kGoodTime;
using note_timing::kGrowTime;
using note_timing::kPulseDownTime;
using note_timing::kPulseUpTime;
constexpr float kPulseScale = 1.2f;
constexpr std::uint8_t kAppearOpacity = 150;
constexpr float kLingerTime = 1.0f; // past one chart event, for the last delayed sounds

// Scale to full size, then brighten from black and faint to white and opaque.
engine::Action* growAndBrighten() {
    // Growth comes first, then tint and fade run side by side, so the whole takes kGrowTime +
    // kBrightenTime. Single notes and link buttons both start with it and so share the same
    // lead-in before their good stage.
    return engine::Sequence::create({engine::ScaleTo::create(kGrowTime, 1.0f),
                                     engine::Spawn::create({engine::TintTo::create(kBrightenTime, 255, 255, 255),
                                                            engine::FadeIn::create(kBrightenTime)})});
}

// The perfect stage's pulse, which also measures it out.
engine::Action* pulse() {
    return engine::Sequence::create(
        {engine::ScaleTo::create(kPulseUpTime, kPulseScale), engine::ScaleTo::create(kPulseDownTime, 1.0f)});
}

// Both parts run together, so the sprite is gone after 0.2 seconds, not 0.4. It stays attached to
// its parent unless the caller appends a RemoveSelf.
engine::Action* shrinkAway() {
    return engine::Spawn::create({engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 0.0f)});
}

} // namespace

// From here on the actions started below drive the stages, and touches count, since touchesNote()
// requires isActive. A hidden rest still needs its timeline, because its accompaniment is sounded
// from the perfect stage.
void SoundKeyNode::appear() {
    if (isEmpty()) setVisible(false);
    isActive = true;
    if (isLinkButton()) {
        appearLink();
    } else {
        appearSingle();
    }
}

// The whole life of a tap or slide note is one sequence on the button sprite. disappearSingle()
// stops the sprite's actions, so a hit cancels the stages still ahead; otherwise runOut() would
// later add a miss to a note already judged.
void SoundKeyNode::appearSingle() {
    if (!buttonSprite) return;
    buttonSprite->stopAllActions();
    buttonSprite->setColor(engine::Color3B::black());
    buttonSprite->setOpacity(kAppearOpacity);
    buttonSprite->setScale(0.0f);
    buttonSprite->runAction(engine::Sequence::create({
        growAndBrighten(),
        engine::CallFunc::create([this] { enterLitStage(); }),
        engine::DelayTime::create(kGoodTime),
        engine::CallFunc::create([this] { enterPerfectStage(); }),
        pulse(),
        engine::CallFunc::create([this] { runOut(); }),
    }));
}

// stageTime restarts with each stage because timingFactor() reads it as the time since the current
// stage began.
void SoundKeyNode::enterLitStage() {
    stageTime = 0.0f;
    buttonLighten(true);
    touchGrade = Good;
}

// The grade has to be set before playSound() and click(), which read it through currentGrade(): it
// decides whether the melody is lowered and what is reported for an auto-played note.
void SoundKeyNode::enterPerfectStage() {
    stageTime = 0.0f;
    touchGrade = Perfect;
    if (isEmpty()) {
        // A rest only keeps time: its accompaniment sounds, nothing is judged.
        playSound();
        disappearAndRemove(false);
    } else if (isAutoPlay) {
        click();
    }
}

// Reached when the pulse ends without a hit. Miss is set first, since disappearSingle() reports
// whatever grade the note holds by then.
void SoundKeyNode::runOut() {
    touchGrade = Miss;
    disappearAndRemove(true);
}

// Each child gets a timeline of its own on its own button, all started now with different delays.
// The callbacks hold plain child pointers; these stay valid because linkChildren keeps a child
// until disappearLink(), which stops the button's actions before erasing it.
void SoundKeyNode::appearLink() {
    // A template that is only cloned, so that every button and line runs its own copy. As it never
    // runs itself, this reference keeps it alive through the loop.
    engine::RefPtr<engine::Action> base(growAndBrighten());
    // How long after the first button the current one falls due. With intervalTime 1.6 and two
    // melody sounds in each event, the second button has acc 0.8 and d 0.2, the third 1.6 and 0.4,
    // so their perfectDelay is kGoodTime plus 0.6 and plus 1.2. Subtracting d cancels the later
    // pop-up and keeps the perfect moments 0.8 apart.
    float acc = 0.0f;
    for (std::size_t i = 0; i < linkChildren.size(); ++i) {
        LinkChild* child = linkChildren.at(i);
        engine::Sprite* button = child->button.get();
        button->setVisible(true);
        button->setOpacity(0);
        button->setScale(0.0f);
        // The buttons pop up one after another, each an eighth of an event later.
        const float d = intervalTime / 8.0f * static_cast<float>(i);
        // The chain's first button has no line, because addTail() joins one only to a button that
        // follows another.
        if (engine::Scale9Sprite* line = child->line.get()) {
            line->setOpacity(0);
            line->setScale(0.0f);
            line->setVisible(true);
            line->runAction(engine::Sequence::create({
                engine::DelayTime::create(d),
                base->clone(),
                engine::CallFunc::create([line] { line->setSpriteFrame(pictures::kLinkLightLine); }),
            }));
        }
        // Each button is perfect exactly when its own event falls due.
        child->perfectDelay = acc + kGoodTime - d;
        button->stopAllActions();
        button->runAction(engine::Sequence::create({
            engine::DelayTime::create(d),
            base->clone(),
            engine::CallFunc::create([this, child] {
                stageTime = 0.0f;
                child->button->setSpriteFrame(pictures::kLinkLightButton);
                child->touchGrade = Good;
            }),
            engine::DelayTime::create(child->perfectDelay),
            engine::CallFunc::create([this, child] {
                stageTime = 0.0f;
                child->touchGrade = Perfect;
                if (isAutoPlay) click();
            }),
            pulse(),
            engine::CallFunc::create([this, child] {
                child->touchGrade = Miss;
                disappearAndRemove(true);
            }),
        }));
        // An event without melody sounds adds nothing, so the next button falls due at the same
        // moment. timeUntilNextLinkPerfect() sums the same way when it places the buttons; change
        // both together or places and timing drift apart.
        const int number = child->soundOrganization.getMeanSoundNumber();
        if (number != 0) acc += intervalTime / static_cast<float>(number);
    }
}

void SoundKeyNode::disappearAndRemove(bool missed) {
    // The finish callback may drop the game's reference to this note.
    engine::RefPtr<SoundKeyNode> keep(this);
    if (isLinkButton()) {
        disappearLink(missed);
    } else {
        disappearSingle(missed);
    }
}

void SoundKeyNode::disappearSingle(bool missed) {
    isActive = false;
    if (buttonSprite) buttonSprite->stopAllActions();
    if (!missed) {
        if (buttonSprite) buttonSprite->setVisible(false);
        if (soundKeyType == SlideButton) {
            addHitEffect("boom2", {0.0f, 0.0f});
            if (buttonSprite) {
                buttonSprite->runAction(
                    engine::Sequence::create({engine::FadeOut::create(0.05f), engine::RemoveSelf::create()}));
            }
            showSlideArrow();
        } else {
            addHitEffect("boom", {0.0f, 0.0f});
            if (buttonSprite) buttonSprite->runAction(shrinkAway());
        }
    } else {
        if (buttonSprite)
            buttonSprite->runAction(engine::Sequence::create({shrinkAway(), engine::RemoveSelf::create()}));
        // A hit had its grade shown by click() before coming here, while a run-out arrives
        // straight from runOut() and is reported now. A rest passes false and so gets no grade at
        // all.
        showTouchGrade();
    }
    if (removeCallback) removeCallback(this);
    scheduleRemoval();
}

// The lit arrow shoots off in the swipe's direction and fades.
void SoundKeyNode::showSlideArrow() {
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName(pictures::kSlideArrow);
    arrow->setAnchorPoint({0.42f, 0.5f});
    // slideAngle counts counter-clockwise, 45 being up and right, so the rotation takes it negated
    // while the movement below uses it as it is.
    arrow->setRotation(-slideAngle);
    addChild(arrow, 1);
    arrow->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::MoveBy::create(0.15f, GetVec2ForAngleAndDistance(slideAngle, 60.0f)),
                               engine::ScaleTo::create(0.15f, 1.2f), engine::FadeTo::create(0.15f, 150)}),
        engine::Spawn::create({engine::FadeOut::create(0.05f),
                               engine::MoveBy::create(0.05f, GetVec2ForAngleAndDistance(slideAngle, 10.0f))}),
        engine::RemoveSelf::create(),
    }));
}

// Handles one button per call, the front of the chain. The note itself lives on until the chain is
// empty, and only then tells removeCallback and schedules its removal.
void SoundKeyNode::disappearLink(bool missed) {
    if (linkChildren.empty()) return;
    // Holds the child past the erase below, which would otherwise drop the chain's reference while
    // the child is still in use.
    engine::RefPtr<LinkChild> first(linkChildren.front());
    engine::Sprite* button = first->button.get();
    button->stopAllActions();
    if (!missed) {
        addHitEffect("boom3", button->getPosition());
        button->runAction(engine::Sequence::create({engine::FadeOut::create(0.05f), engine::RemoveSelf::create()}));
    } else {
        // A broken chain goes dark and runs out button by button.
        isActive = false;
        buttonLighten(false);
        // Only the last button's run-out reaches the HUD.
        if (linkChildren.size() == 1) {
            showTouchGrade();
        } else {
            // The observer still hears of every button that runs out, but no callback or picture
            // follows. If a chain of three is never touched, the first two go this way and the
            // third is reported through showTouchGrade().
            tellJudgement(Miss, 0.0f, PlayObserver::Report::None);
        }
        button->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::RemoveSelf::create()}));
        if (linkChildren.size() > 1) {
            // The line to the next button hangs on that button's child, not on this one, so it has
            // to be fetched from there.
            if (engine::Scale9Sprite* nextLine = linkChildren.at(1)->line.get()) {
                nextLine->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::Hide::create()}));
            }
        }
    }
    // A line already hidden by the previous button's run-out is left alone here.
    if (engine::Scale9Sprite* line = first->line.get(); line && line->isVisible()) {
        line->stopAllActions();
        line->runAction(engine::Sequence::create({engine::FadeOut::create(0.1f), engine::RemoveSelf::create()}));
    }
    // Erasing comes after the grade is shown and told, since both read the front child, and
    // judgedButtons must still be this button's index then: 0, 1, 2 along a chain of three.
    linkChildren.erase(0);
    ++judgedButtons;
    if (!linkChildren.empty()) return;
    if (removeCallback) removeCallback(this);
    scheduleRemoval();
}

// The note leaves the scene only after its delayed sounds have played.
void SoundKeyNode::scheduleRemoval() {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(intervalTime + kLingerTime), engine::RemoveSelf::create()}));
}

// An unknown armature or movement is logged by the engine and completes at
// once, so the effect never outstays its note. Effects are reused: one that
// has played goes back to the pool.
void SoundKeyNode::addHitEffect(const char* movement, const engine::Vec2& position) {
    engine::Armature* effect = engine::ArmaturePool::getInstance().take(pictures::kHitEffectArmature);
    if (!effect) return;
    effect->setPosition(position);
    addChild(effect, 1);
    // The listener is set before play() because a movement that completes at once would otherwise
    // go unnoticed and the armature would never return to the pool.
    effect->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& id) {
            movementEventListener(armature, type, id);
        });
    effect->getAnimation()->play(movement, 0);
}

void SoundKeyNode::movementEventListener(engine::Armature* armature, engine::MovementEventType movementType,
                                         const std::string&) {
    if (movementType != engine::MovementEventType::Complete || !armature) return;
    // Detached first, so that the pool receives an armature that no longer belongs to a note.
    armature->removeFromParent();
    engine::ArmaturePool::getInstance().give(armature);
}
