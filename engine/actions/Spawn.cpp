/*
 * Starts all children at once and steps each unfinished one with the full frame time. A flag per
 * child records that it has been stopped, which keeps step and stop from touching it again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    return makeAction<Spawn>(std::span<Action* const>(actions.begin(), actions.size()));
}

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    return makeAction<Spawn>(std::span<Action* const>(actions));
}

Spawn::Spawn(std::span<Action* const> actions) {
    actions_.reserve(actions.size());
    for (Action* a : actions) {
        if (a) actions_.emplace_back(a);
    }
    finished_.assign(actions_.size(), false);
}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::step(float& dt) {
    float leftover = dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        // Each child consumes its own copy, or the first one would use up the time of the others.
        float childDt = dt;
        actions_[i]->step(childDt);
        if (!target_) return;
        // The child that used the most time decides what is left: with dt 0.5, children of 0.2 and
        // 0.4 seconds leave 0.3 and 0.1, so 0.1 is passed on.
        leftover = std::min(leftover, childDt);
        if (actions_[i]->isDone()) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    dt = leftover;
}

bool Spawn::isDone() const {
    // True for an empty list, so a spawn without children is done at once.
    return std::all_of(finished_.begin(), finished_.end(), [](bool f) { return f; });
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
    Action::stop();
}

Spawn* Spawn::clone() const {
    std::vector<Action*, PoolAllocator<Action*>> copies;
    copies.reserve(actions_.size());
    for (const auto& a : actions_) copies.push_back(a->clone());
    return makeAction<Spawn>(std::span<Action* const>(copies));
}

float Spawn::getDuration() const {
    float longest = 0.0f;
    for (const auto& a : actions_) longest = std::max(longest, a->getDuration());
    return longest;
}

} // namespace engine
