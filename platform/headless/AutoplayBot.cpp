/*
 * Turns the state of the running song into queued touches, one pass per frame. Each pass first
 * moves on the strokes already under way, then opens one for each playable note graded Perfect, so
 * a stroke's follow-up comes no earlier than the pass after its Began. Strokes sit in a map keyed
 * by note, which keeps a note from being started again while its stroke lasts.
 */
#include "AutoplayBot.h"

#include "BotHost.h"

#include "scenes/Game.h"
#include "scenes/SoundKeyNode.h"

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace sim {
namespace {

using engine::TouchPhase;

constexpr float kSwipe = 80.0f; // past the 60 px a slide needs
constexpr int kHelpWait = 60;   // frames the tutorial shows before the bot skips it

engine::Vec2 worldCentre(const engine::Node* node) { return node->convertToWorldSpace({0.0f, 0.0f}); }

engine::Vec2 firstButtonCentre(const SoundKeyNode& note) {
    const auto& children = note.linkChildren;
    if (children.empty() || !children.front()->button) return worldCentre(&note);
    const engine::Sprite* button = children.front()->button.get();
    const engine::Size& size = button->getContentSize();
    return button->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool isPlayable(const SoundKeyNode& note) { return note.isActive && !note.isAutoPlay && !note.isEmpty(); }

// A link note is graded by its front child, the one the finger goes to next. With no child left it
// counts as Miss, so playNotes() does not start it.
SoundKeyNode::TouchGrade gradeOf(const SoundKeyNode& note) {
    if (!note.isLinkButton()) return note.touchGrade;
    return note.linkChildren.empty() ? SoundKeyNode::Miss : note.linkChildren.front()->touchGrade;
}

// Null when the scene's first child is not a Game, so other scenes get no note touches.
Game* runningGame() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Game*>(scene->getChildren().front());
}

void touch(TouchPhase phase, int id, engine::Vec2 at) { engine::Director::getInstance().queueTouch(phase, id, at); }

} // namespace

void AutoplayBot::beforeFrame(BotHost& host) {
    if (host.runningSceneName() == "Help") {
        // Only the first song ever shows the tutorial; its button starts the song.
        if (++helpFrames_ == kHelpWait) host.tap("backButton");
        return;
    }
    // Cleared outside the tutorial, so each visit waits its full 60 frames and is tapped once, on
    // the 60th.
    helpFrames_ = 0;
    if (Game* game = runningGame()) playNotes(*game);
}

int AutoplayBot::nextTouchId() {
    lastId_ = lastId_ % 9 + 1; // ids 1..9: several fingers at once
    return lastId_;
}

void AutoplayBot::playNotes(const Game& game) {
    for (auto it = strokes_.begin(); it != strokes_.end();) {
        follow(it->second);
        // erase() hands back the following iterator; stepping on from the erased one would be
        // undefined.
        it = it->second.phase == Phase::Done ? strokes_.erase(it) : std::next(it);
    }
    for (SoundKeyNode* note : game.getKeyNodes()) {
        if (strokes_.count(note) || !isPlayable(*note) || gradeOf(*note) != SoundKeyNode::Perfect) continue;
        start(note);
    }
}

void AutoplayBot::start(SoundKeyNode* note) {
    Stroke stroke{nextTouchId(), Phase::Down, note};
    touch(TouchPhase::Began, stroke.id, note->isLinkButton() ? firstButtonCentre(*note) : worldCentre(note));
    if (note->soundKeyType == SoundKeyNode::SlideButton) stroke.phase = Phase::Swiping;
    // Tested after the slide case, so a note that is both is traced rather than swiped.
    if (note->isLinkButton()) stroke.phase = Phase::Tracing;
    strokes_[note] = stroke;
}

void AutoplayBot::follow(Stroke& stroke) {
    SoundKeyNode& note = *stroke.note;
    switch (stroke.phase) {
    case Phase::Down:
        touch(TouchPhase::Ended, stroke.id, worldCentre(&note));
        stroke.phase = Phase::Done;
        break;
    case Phase::Swiping: {
        float radians = note.getSlideAngle() * 3.14159265f / 180.0f;
        // The angle is in degrees: 90 gives cos 0 and sin 1, so the finger ends at the centre plus
        // (0, 80).
        engine::Vec2 end = worldCentre(&note) + engine::Vec2(std::cos(radians), std::sin(radians)) * kSwipe;
        touch(TouchPhase::Moved, stroke.id, end);
        touch(TouchPhase::Ended, stroke.id, end);
        stroke.phase = Phase::Done;
        break;
    }
    case Phase::Tracing:
        // The finger stays down over many frames, until the chain is empty or the note goes
        // inactive. While the front button is not yet Perfect nothing is sent, and the finger
        // rests where it was.
        if (note.linkChildren.empty() || !note.isActive) {
            touch(TouchPhase::Ended, stroke.id, worldCentre(&note));
            stroke.phase = Phase::Done;
        } else if (gradeOf(note) == SoundKeyNode::Perfect) {
            touch(TouchPhase::Moved, stroke.id, firstButtonCentre(note));
        }
        break;
    case Phase::Done:
        break;
    }
}

} // namespace sim
