#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

ActionInterval::ActionInterval(float duration) : duration_(std::max(duration, 0.0f)) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0f;
    started_ = false;
}

void ActionInterval::step(float& dt) {
    if (isDone()) return;
    started_ = true;
    float used = std::min(std::max(dt, 0.0f), duration_ - elapsed_);
    elapsed_ += used;
    dt -= used;
    if (elapsed_ >= duration_ || duration_ <= 0.0f) {
        elapsed_ = duration_;
        update(1.0f);
    } else {
        update(elapsed_ / duration_);
    }
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float&) {
    if (done_) return;
    done_ = true;
    execute();
}

} // namespace engine
