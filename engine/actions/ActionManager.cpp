/*
 * Keeps running actions grouped by target node and steps them once per frame. entries_ finds a
 * target's list by address, while order_ fixes the sequence in which targets are walked;
 * addAction() and eraseEntry() change the two together. update() and stepTarget() walk retained
 * snapshots, so an action may add or remove actions and nodes, its own included, while it is being
 * stepped. A finished action leaves through removeAction(), which also drops the target's entry
 * once its list is empty.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

// Room for a busy scene's targets from the start: a list that grows mid-song
// allocates on that frame.
constexpr std::size_t kBusyTargets = 512;

} // namespace

ActionManager::ActionManager() {
    entries_.reserve(kBusyTargets);
    order_.reserve(kBusyTargets);
    walk_.reserve(kBusyTargets);
    stepping_.reserve(kBusyTargets);
    steppedAhead_.reserve(kBusyTargets);
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    auto [it, inserted] = entries_.try_emplace(target);
    // Only a new map entry adds to order_, so a target is listed once however many actions it has.
    // The action joins the list before it starts, so the manager already holds it during
    // startWithTarget().
    if (inserted) order_.push_back({target, &it->second});
    it->second.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::addAction(Action* action, Node* target, float elapsed) {
    if (!action || !target) return;
    RefPtr<Action> keep(action);
    addAction(action, target);
    // Noted even when elapsed is zero or the target is paused: stepTarget() skips what is listed
    // here, so an action added during an update gets no further step of dt in that frame.
    if (updating_) steppedAhead_.emplace_back(action);
    if (elapsed <= 0.0f || !target->isTicking()) return;
    RefPtr<Node> holdTarget(target);
    action->step(elapsed);
    if (action->isDone() && action->getTarget() == target) removeAction(action);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // A stopped action has a null target, which is never a key, so removing it a second time does
    // nothing.
    const Node* target = action->getTarget();
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    auto found = std::find(list.begin(), list.end(), action);
    if (found == list.end()) return;
    RefPtr<Action> keep = *found;
    // Taken out of the list before stop() runs; keep holds it, since the list may own the last
    // reference.
    list.erase(found);
    keep->stop();
    eraseEntryIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    auto found = std::find_if(list.begin(), list.end(), [tag](const RefPtr<Action>& a) { return a->getTag() == tag; });
    if (found == list.end()) return;
    RefPtr<Action> keep = *found;
    list.erase(found);
    keep->stop();
    eraseEntryIfEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    // The list is moved out and the entry erased first, so an action that stop() adds to this
    // target gets a new entry and cannot disturb the loop.
    ActionList removed;
    removed.swap(it->second.actions);
    eraseEntry(target);
    for (auto& a : removed) a->stop();
}

void ActionManager::removeAllActions() {
    while (!order_.empty()) removeAllActionsFromTarget(order_.back().node);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (const auto& a : it->second.actions) {
        if (a->getTag() == tag) return a.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActions(const Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : it->second.actions.size();
}

void ActionManager::update(float dt) {
    // Loaded together up front: after the thread slept, one by one they queue their misses.
    for (const Target& target : order_) {
        Node::prefetchWalkedPart(target.node);
        __builtin_prefetch(target.entry);
    }
    walk_.clear();
    for (const Target& target : order_) {
        if (target.node->isTicking()) walk_.push_back({RefPtr<Node>(target.node), target.entry});
    }
    for (const Walked& target : walk_) {
        if (!target.entry->actions.empty()) __builtin_prefetch(target.entry->actions.front().get());
    }
    updating_ = true;
    const std::size_t erasuresBefore = erasures_;
    for (const Walked& target : walk_) {
        Entry* entry = target.entry;
        // An entry pointer holds until that entry is erased. If A's action removes B's last one,
        // erasures_ goes from 7 to 8: B's look-up finds nothing and B is skipped, while C is
        // looked up afresh and stepped.
        if (erasures_ != erasuresBefore) {
            auto it = entries_.find(target.node.get());
            entry = it == entries_.end() ? nullptr : &it->second;
        }
        if (entry) stepTarget(target.node.get(), entry, dt);
    }
    updating_ = false;
    steppedAhead_.clear();
    walk_.clear();
}

void ActionManager::stepTarget(Node* target, Entry* entry, float dt) {
    // Actions added while stepping start on the next frame.
    stepping_.assign(entry->actions.begin(), entry->actions.end());
    for (std::size_t i = 0; i < stepping_.size(); ++i) {
        // Held by stepping_, which nothing else touches until this walk ends.
        const RefPtr<Action>& action = stepping_[i];
        if (action->getTarget() != target) continue; // stopped meanwhile
        if (std::find(steppedAhead_.begin(), steppedAhead_.end(), action) != steppedAhead_.end()) continue;
        float left = dt;
        action->step(left);
        if (action->isDone() && action->getTarget() == target) removeAction(action.get());
        // The action may have paused the target or removed it from the scene; the target's
        // remaining actions then wait instead of being stepped.
        if (!target->isTicking()) break;
    }
    stepping_.clear();
}

void ActionManager::eraseEntryIfEmpty(const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end() || !it->second.actions.empty()) return;
    eraseEntry(target);
}

void ActionManager::eraseEntry(const Node* target) {
    entries_.erase(target);
    ++erasures_;
    std::erase_if(order_, [target](const Target& t) { return t.node == target; });
}

} // namespace engine
