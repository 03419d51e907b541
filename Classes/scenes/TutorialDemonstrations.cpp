/*
 * Stages the tutorial's gestures with real SoundKeyNode objects on the given page. Each show
 * creates its notes, makes them play themselves and times a hand sprite to them with actions. Tap
 * notes get a throwaway hand each, while the slide and link shows borrow the page's hand, which
 * prepareHand resets first. A note that can't be created is skipped, and a missing hand leaves the
 * note playing alone.
 */
#include "scenes/TutorialDemonstrations.h"

#include "common/Untility.h"
#include "scenes/SoundKeyNode.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/app/Director.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace {

// handRises lifts the hand by this same distance, so a hand placed this far below ends exactly on
// the note's position.
constexpr float kHandBelow = 70.0f; // the fingertip starts this far under the note
constexpr int kHandZ = 2;
constexpr int kDirectionUp = 1;

engine::Size fieldSize() { return engine::Director::getInstance().getWinSize(); }

engine::Action* after(float seconds, engine::Action* action) {
    return engine::Sequence::create({engine::DelayTime::create(seconds), action});
}

// The hand rises onto the note while it appears.
engine::Action* handRises(float seconds) {
    return engine::Spawn::create(
        {engine::FadeIn::create(seconds), engine::MoveBy::create(seconds, {0.0f, kHandBelow})});
}

// The note joins the page before the caller positions it, and it's the later playSilently call
// that turns on its self-playing.
SoundKeyNode* addSelfPlayingNote(engine::Node& page, SoundKeyNode::SoundKeyType kind) {
    SoundKeyNode* note = SoundKeyNode::create(demonstrationEvent(), kind);
    if (!note) return nullptr;
    page.addChild(note);
    return note;
}

void playSilently(SoundKeyNode& note) {
    note.setAutoPlaySound();
    note.setVisible(true);
}

// A repeated show finds the hand where the last one left it, perhaps still moving. Stopping its
// actions and resetting opacity and position gives handRises, whose move is relative, the right
// starting point.
void prepareHand(engine::Node* hand, const engine::Vec2& notePosition) {
    if (!hand) return;
    hand->stopAllActions();
    hand->setLocalZOrder(kHandZ);
    hand->setOpacity(0);
    hand->setPosition(notePosition - engine::Vec2(0.0f, kHandBelow));
}

void pointAtTap(engine::Node& page, const SoundKeyNode& note) {
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("state_hand.png");
    if (!hand) return;
    hand->setAnchorPoint({0.39f, 1.0f});
    hand->setPosition(note.getPosition() - engine::Vec2(0.0f, kHandBelow));
    hand->setOpacity(0);
    page.addChild(hand);
    // The hand lasts 1 s, 0.8 rising and 0.2 fading, then leaves the page, so repeated shows don't
    // pile up hands.
    hand->runAction(
        engine::Sequence::create({handRises(0.8f), engine::FadeOut::create(0.2f), engine::RemoveSelf::create()}));
}

} // namespace

SoundOrganization demonstrationEvent() {
    SoundOrganization event;
    event.setMeanSoundCells({SoundCell(false, PianoKeySound(8, 0, false))});
    event.setMeanSoundNumber(1);
    return event;
}

void demonstrateTapNotes(engine::Node& page) {
    const engine::Size field = fieldSize();
    const engine::Vec2 places[] = {{0.4f * field.width, 200.0f}, {0.7f * field.width, 400.0f}};
    for (int i = 0; i < 2; ++i) {
        SoundKeyNode* note = addSelfPlayingNote(page, SoundKeyNode::SoundButton);
        if (!note) continue;
        note->setTag(i + 1);
        note->setPosition(places[i]);
        playSilently(*note);
        engine::Node* pageNode = &page;
        // The first note appears after 0 s and the second after 0.65 s, while the first hand,
        // which lasts 1 s, is still on the page. One shared hand couldn't point at both.
        note->runAction(after(static_cast<float>(i) * 0.65f, engine::CallFunc::create([note, pageNode] {
                                  note->appear();
                                  pointAtTap(*pageNode, *note);
                              })));
    }
}

void demonstrateSlideNote(engine::Node& page, engine::Node* hand) {
    SoundKeyNode* note = addSelfPlayingNote(page, SoundKeyNode::SlideButton);
    if (!note) return;
    note->setPosition(fieldSize().width / 2.0f, 350.0f);
    prepareHand(hand, note->getPosition());
    playSilently(*note);
    // The note and the hand share the page, so neither outlives the other's show.
    note->runAction(after(0.4f, engine::CallFunc::create([note, hand] {
                              note->appear();
                              if (!hand) return;
                              // The slide angle is read only after appear has run, and the swipe
                              // goes 150 points along it.
                              const engine::Vec2 swipe = GetVec2ForAngleAndDistance(note->getSlideAngle(), 150.0f);
                              hand->runAction(engine::Sequence::create({
                                  handRises(0.5f),
                                  engine::DelayTime::create(0.2f),
                                  engine::MoveBy::create(0.6f, swipe),
                                  engine::FadeOut::create(0.2f),
                              }));
                          })));
}

void demonstrateLinkNote(engine::Node& page, engine::Node* hand) {
    SoundKeyNode* note = addSelfPlayingNote(page, SoundKeyNode::LinkButton);
    if (!note) return;
    note->setValueDirection({200.0f, kDirectionUp});
    note->setPositionX(0.5f * fieldSize().width);
    for (int k = 0; k < 2; ++k) {
        // The rises are 100 and 200: for a note at y 200 the callback reports 300 for the first
        // tail and 400 for the second. It has to be replaced before each addTail.
        const float rise = 100.0f * static_cast<float>(k + 1);
        // The scanner "will be" above the note, whatever the time asked about.
        note->scannerPosCallback = [note, rise](float) {
            return ValueDirection{note->getPositionY() + rise, kDirectionUp};
        };
        note->addTail(demonstrationEvent());
    }
    note->appear();
    playSilently(*note);
    prepareHand(hand, note->getPosition());
    if (!hand) return;
    std::vector<engine::Action*> trace = {handRises(0.9f)};
    // MoveTo takes a position in the hand's parent, the page, so each button position is converted
    // to the page's coordinates first.
    for (const engine::Vec2& button : note->getLinkChildPos()) {
        trace.push_back(engine::MoveTo::create(0.4f, page.convertToNodeSpace(button)));
    }
    trace.push_back(engine::FadeOut::create(0.2f));
    hand->runAction(engine::Sequence::create(trace));
}
