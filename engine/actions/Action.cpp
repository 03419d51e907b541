#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

ActionInterval::ActionInterval(float duration) : duration_(std::max(duration, 0.0f)) {}

namespace {

// Durations and frames come in float: a wait of whole frames counts as done
// this close to its end, rather than one frame later.
constexpr double kEndTolerance = 1e-6;

} // namespace

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    started_ = false;
}

void ActionInterval::step(float& dt) {
    if (isDone()) return;
    started_ = true;
    const double offered = std::max(static_cast<double>(dt), 0.0);
    const double remaining = static_cast<double>(duration_) - elapsed_;
    if (offered >= remaining - kEndTolerance || duration_ <= 0.0f) {
        elapsed_ = duration_;
        dt = static_cast<float>(std::max(offered - remaining, 0.0));
        update(1.0f);
    } else {
        elapsed_ += offered;
        dt = 0.0f;
        update(static_cast<float>(elapsed_ / static_cast<double>(duration_)));
    }
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float& dt) {
    if (done_) return;
    done_ = true;
    leftover_ = std::max(dt, 0.0f);
    execute();
}

} // namespace engine
