/*
 * Runs node updates and keyed timers once per frame. While update walks its lists, removals just
 * mark entries (a null target or a cancelled timer) and new timers wait in added_, so positions
 * and timer references stay valid whatever a callback does. When the walk is over, compact drops
 * the marked entries and the waiting timers join the rest. Outside the walk, changes take effect
 * immediately.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {
namespace {

// Room for a busy scene's updated nodes from the start (see ActionManager).
constexpr std::size_t kBusyUpdates = 512;

} // namespace

Scheduler::Scheduler() { updates_.reserve(kBusyUpdates); }

void Scheduler::scheduleUpdate(Node* target) {
    // A target already listed keeps its place and is not updated twice. One added during the walk
    // lands at the end and can get its first update in the same frame.
    if (std::find(updates_.begin(), updates_.end(), target) == updates_.end()) {
        updates_.push_back(target);
    }
}

void Scheduler::unscheduleUpdate(const Node* target) {
    auto it = std::find(updates_.begin(), updates_.end(), target);
    if (it == updates_.end()) return;
    if (updating_) {
        *it = nullptr; // compacted after the frame's walk
    } else {
        updates_.erase(it);
    }
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    // Cancelling first leaves at most one live timer per key and target.
    unschedule(key, target);
    auto timer = std::make_unique<Timer>(
        Timer{target, key, std::move(callback), std::max(interval, 0.0f), repeat, std::max(delay, 0.0f)});
    (updating_ ? added_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (auto& t : *list) {
            if (t->target == target && t->key == key) t->cancelled = true;
        }
    }
    // During update the timer may be the one running, so it is just marked; freeing it would leave
    // runTimer with a dangling reference.
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const auto* list : {&timers_, &added_}) {
        for (const auto& t : *list) {
            // Cancelled timers can linger in the lists until compact and must not count.
            if (t->target == target && t->key == key && !t->cancelled) return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllCallbacksForTarget(const Node* target) {
    for (auto* list : {&timers_, &added_}) {
        for (auto& t : *list) {
            if (t->target == target) t->cancelled = true;
        }
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    unscheduleUpdate(target);
    unscheduleAllCallbacksForTarget(target);
}

void Scheduler::unscheduleAll() {
    for (auto*& u : updates_) u = nullptr;
    for (auto* list : {&timers_, &added_}) {
        for (auto& t : *list) t->cancelled = true;
    }
    if (!updating_) compact();
}

void Scheduler::update(float dt) {
    updating_ = true;
    // Loaded together up front: after the thread slept, one by one they queue their misses.
    for (const Node* target : updates_) {
        if (target) Node::prefetchWalkedPart(target);
    }
    for (const auto& timer : timers_) __builtin_prefetch(timer.get());
    // Index loops: callbacks may schedule or unschedule anything.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Node* target = updates_[i];
        if (!target || !target->isTicking()) continue;
        // The callback may drop the last other reference to the node; this one keeps it alive
        // until the iteration ends.
        RefPtr<Node> keep(target);
        target->update(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];
        // The cancelled test must come first: a destroyed node has cancelled its timers, and their
        // target pointer may not be followed. Time does not add up for a node that is not ticking.
        if (timer.cancelled || !timer.target->isTicking()) continue;
        runTimer(timer, dt);
    }
    updating_ = false;
    // Also drops timers that were added and cancelled within this frame. The survivors start
    // counting with the next update.
    compact();
    for (auto& t : added_) timers_.push_back(std::move(t));
    added_.clear();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    RefPtr<Node> keep(timer.target);
    timer.elapsed += dt;
    // A long frame fires every period that passed, each with its own length.
    while (!timer.cancelled) {
        float due = timer.fired ? timer.interval : timer.delay;
        if (timer.elapsed < due) return;
        // Zero intervals fire once per frame with the time since the last fire.
        bool everyFrame = timer.fired && timer.interval <= 0.0f;
        // With interval 0.5, 0.25 already elapsed and a dt of 1, a timer past its first fire
        // reaches 1.25: it fires twice with 0.5 and carries 0.25 over.
        float step = timer.fired && !everyFrame ? timer.interval : timer.elapsed;
        timer.elapsed = timer.interval <= 0.0f ? 0.0f : timer.elapsed - due;
        // With repeat 2 the first fire leaves the count alone, the second lowers it to 1 and the
        // third to 0, which ends the timer after three calls. With repeat 0 the first fire is the
        // last.
        bool last = timer.repeatsLeft == 0;
        if (timer.fired && timer.repeatsLeft != kRepeatForever) {
            last = --timer.repeatsLeft == 0;
        }
        timer.fired = true;
        // Marked before the call, so a callback on the last fire finds its key no longer scheduled
        // and may schedule it anew.
        if (last) timer.cancelled = true;
        auto callback = timer.callback; // the call may replace this timer
        callback(step);
        // With a zero interval both the due time and the elapsed time are now 0, so the loop would
        // not end by itself.
        if (everyFrame || timer.interval <= 0.0f) return;
    }
}

void Scheduler::compact() {
    // std::remove keeps the order of the remaining targets, so updates still run in the order they
    // were scheduled. Positions shift here, which is why this must not run during the walk.
    updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
    auto cancelled = [](const std::unique_ptr<Timer>& t) { return t->cancelled; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), cancelled), timers_.end());
    added_.erase(std::remove_if(added_.begin(), added_.end(), cancelled), added_.end());
}

} // namespace engine
