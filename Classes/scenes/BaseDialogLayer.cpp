#include "scenes/BaseDialogLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"

namespace {

constexpr float kShelterFadeSeconds = 0.3f;

} // namespace

bool BaseDialogLayer::init() { return engine::Layer::init(); }

void BaseDialogLayer::closeWithAnimation(engine::Node* shelter, engine::Node* bg, engine::Action* bgExit) {
    // The host's list may hold the last reference but one; keep the dialog
    // alive until its own animation removes it.
    engine::RefPtr<BaseDialogLayer> keepAlive(this);
    if (closeCallback) closeCallback(this);
    if (shelter) {
        shelter->stopAllActions();
        shelter->runAction(engine::FadeOut::create(kShelterFadeSeconds));
    }
    auto* removeSelf = engine::CallFunc::create([this] { removeFromParent(); });
    if (bg && bgExit) {
        bg->runAction(engine::Sequence::create({bgExit, removeSelf}));
    } else {
        runAction(engine::Sequence::create({engine::DelayTime::create(kShelterFadeSeconds), removeSelf}));
    }
}
