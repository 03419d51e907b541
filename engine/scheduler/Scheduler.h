#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and keyed timers of nodes. Targets are not retained; a
// node's destructor unschedules it. A target is retained while its callback
// runs, and callbacks run only while their node is running and not paused.
class Scheduler {
public:
    Scheduler();
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    // Fires after `delay`, then every `interval` seconds, `repeat` more times
    // (kRepeatForever: until unscheduled). Scheduling an existing key of the
    // same target replaces that timer.
    void schedule(std::function<void(float)> callback, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllCallbacksForTarget(const Node* target);
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // Runs the updates (in the order they were scheduled), then the timers.
    void update(float dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        unsigned repeatsLeft; // after the first fire
        float delay;
        float elapsed = 0.0f;
        bool fired = false; // the first (delayed) fire happened
        bool cancelled = false;
    };
    void runTimer(Timer& timer, float dt);
    void compact();

    std::vector<Node*> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> added_; // scheduled while updating
    bool updating_ = false;
};

} // namespace engine
