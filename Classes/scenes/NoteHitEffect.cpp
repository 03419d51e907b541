#include "scenes/NoteHitEffect.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

#include <utility>

// Skeletal animation playback is not in the engine yet: the effect is an
// empty node that reports its movement complete on its first frame, so the
// note's clean-up runs just as it will with the real animation.
engine::Node* createNoteHitEffect(const std::string& movement, MovementListener listener) {
    engine::logOnce("note", "hit-effect", "no skeletal animation \"soundButtonEffect\": the hit effect shows nothing");
    engine::Node* effect = engine::Node::create();
    effect->runAction(engine::Sequence::create({engine::CallFunc::create([effect, movement, listener] {
        if (listener) listener(effect, kMovementComplete, movement);
    })}));
    return effect;
}
