/*
 * Runs one inner action in rounds by calling its start, step and stop itself, so the inner action
 * sees each round as a fresh run. The single done_ flag records that no round is open any more.
 */
#include "engine/actions/RepeatForever.h"

#include <limits>

namespace engine {

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) return nullptr;
    return makeAction<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float& dt) {
    while (!done_) {
        inner_->step(dt);
        // An empty target_ means the inner step has stopped this action; going on would restart a
        // finished round.
        if (!target_) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        if (inner_->getDuration() <= 0.0f) {
            done_ = true;
            return;
        }
        inner_->startWithTarget(target_);
    }
}

void RepeatForever::stop() {
    // When done_ is set, the inner action has already been stopped and must not be stopped twice.
    if (!done_) inner_->stop();
    done_ = true;
    Action::stop();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

float RepeatForever::getDuration() const { return std::numeric_limits<float>::infinity(); }

} // namespace engine
