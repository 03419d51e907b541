/*
 * Walks a cursor through the child actions, starting a child only when its turn comes. One call of
 * step can finish several children, because all of them draw on the same dt. Once the cursor
 * passes the last child the sequence is done.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return makeAction<Sequence>(std::span<Action* const>(actions.begin(), actions.size()));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    return makeAction<Sequence>(std::span<Action* const>(actions));
}

Sequence::Sequence(std::span<Action* const> actions) {
    actions_.reserve(actions.size());
    for (Action* a : actions) {
        if (a) actions_.emplace_back(a);
    }
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::step(float& dt) {
    while (current_ < actions_.size()) {
        Action* child = actions_[current_].get();
        // Starting late matters for relative actions: two MoveBy of 10 from x = 0 end at 20, since
        // the second reads its start position after the first has ended.
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        child->step(dt);
        // A child may have stopped us (for example by removing our target).
        if (!target_) return;
        if (!child->isDone()) return;
        child->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // A child that has not been started, or was already stopped by step, gets no stop call.
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    current_ = actions_.size();
    Action::stop();
}

Sequence* Sequence::clone() const {
    std::vector<Action*, PoolAllocator<Action*>> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->clone());
    return makeAction<Sequence>(std::span<Action* const>(copies));
}

float Sequence::getDuration() const {
    float total = 0.0f;
    for (const auto& a : actions_) total += a->getDuration();
    return total;
}

} // namespace engine
