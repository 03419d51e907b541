// The card-unlock animation: the song is already stored as unlocked; the card
// turns from grey to colour and its lock into a start button where it stands.
#include "scenes/LevelCard.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

// An old part is gone after 1.0 s. A new one waits 0.5 s and then fades for 1.0 s, so it is
// complete at 1.5 s and the two overlap for the half second between.
constexpr float kFadeSeconds = 1.0f;
constexpr float kNewPartDelay = 0.5f;
constexpr int kPictureZ = 1;
constexpr int kFrontZ = 2;
// The old lock keeps its place until it has faded; it must not be found as
// the card's button any more.
constexpr const char* kFadingLockName = "fadingLock";

// The steps of a sequence run one after another, so the node leaves its parent only once it is
// fully faded, and no caller has to remember it.
engine::Action* fadeOutAndRemove() {
    return engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()});
}

engine::Action* waitAndFadeIn() {
    return engine::Sequence::create({engine::DelayTime::create(kNewPartDelay), engine::FadeIn::create(kFadeSeconds)});
}

void removeChildNamed(engine::Node& card, const char* name) {
    if (engine::Node* child = card.getChildByName(name)) card.removeChild(child);
}

void colourPicture(engine::Node& card) {
    auto* grey = card.getChildByName<engine::Sprite>(level_card::kImage);
    if (!grey) return;
    engine::Sprite* colour = engine::Sprite::createWithSpriteFrame(grey->getSpriteFrame());
    grey->setLocalZOrder(kPictureZ);
    // The grey sprite gives up its name before the colour one takes it. Both are children of the
    // card during the fade, and a lookup of kImage must find the new one.
    grey->setName("");
    grey->runAction(fadeOutAndRemove());
    if (!colour) return;
    colour->setPosition(grey->getPosition());
    colour->setOpacity(0);
    colour->setName(level_card::kImage);
    card.addChild(colour, kPictureZ);
    colour->runAction(waitAndFadeIn());
}

void swapLockForStart(engine::Node& card, const engine::ui::Widget::TouchCallback& onButton) {
    auto* lock = card.getChildByName<engine::ui::Button>(level_card::kButton);
    engine::ui::Button* start = engine::ui::Button::create(kStartButtonFrame, kStartButtonFrame, kStartButtonFrame);
    if (start) {
        start->setName(level_card::kButton);
        start->setAnchorPoint({0.5f, 0.5f});
        start->setPosition(lock ? lock->getPosition() : kLevelCardCentre);
        // levelButtonTouch reads the level from the button's tag, so the start button has to carry
        // the lock's tag to start the right song.
        start->setTag(lock ? lock->getTag() : -1);
        start->setOpacity(0);
        start->addTouchEventListener(onButton);
    }
    if (lock) {
        lock->setName(kFadingLockName);
        // The lock stays on the card for another second; disabled, it takes no touches while the
        // start button appears in the same place.
        lock->setEnabled(false);
        lock->runAction(fadeOutAndRemove());
    }
    if (start) {
        card.addChild(start, kFrontZ);
        start->runAction(waitAndFadeIn());
    }
}

} // namespace

// The two level texts mark a card that still looks locked, and finding either is enough to go on.
// Both are removed before anything is animated, so a second call for the same card returns early
// and cannot add another slot, picture or button.
void playCardUnlock(engine::Node& card, const engine::ui::Widget::TouchCallback& onButton) {
    engine::Node* levelText = card.getChildByName(level_card::kLevelText);
    engine::Node* lv = card.getChildByName(level_card::kLv);
    if (!levelText && !lv) {
        engine::log("LevelSelect", "card " + std::to_string(card.getTag()) + " is already unlocked; left as it is");
        return;
    }
    removeChildNamed(card, level_card::kLevelText);
    removeChildNamed(card, level_card::kLv);
    if (engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName(kGradeSlotFrame)) {
        slot->setPosition(kGradeSlotPosition);
        slot->setName(level_card::kGradeSlot);
        card.addChild(slot, kFrontZ);
    }
    colourPicture(card);
    swapLockForStart(card, onButton);
}
