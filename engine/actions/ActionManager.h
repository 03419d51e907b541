#pragma once

#include "engine/actions/Action.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Steps every running action once per frame. Targets are not retained: a
// node's destructor removes its actions. While a target's actions are
// stepped, the target is retained, so an action may remove its own node.
class ActionManager {
public:
    ActionManager();
    void addAction(Action* action, Node* target);
    // Starts `action` as if it had run for `elapsed` seconds already: the
    // leftover of the frame in which the action that starts it completed.
    // It is stepped by that time at once (a running target's only), and not
    // again in the frame it was added in, so a chain of actions started from
    // each other's completion loses no time, however long the frame.
    void addAction(Action* action, Node* target, float elapsed);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActions(const Node* target) const;
    std::size_t getNumberOfTargets() const { return entries_.size(); }

    // Steps the actions of every running, unpaused target by dt.
    void update(float dt);

private:
    using ActionList = std::vector<RefPtr<Action>, PoolAllocator<RefPtr<Action>>>;
    struct Entry {
        ActionList actions;
    };
    struct Target {
        Node* node;
        Entry* entry; // the map's nodes keep their place until erased
    };
    struct Walked {
        RefPtr<Node> node;
        Entry* entry;
    };
    void stepTarget(Node* target, Entry* entry, float dt);
    void eraseEntry(const Node* target);
    void eraseEntryIfEmpty(const Node* target);

    // Targets come and go with every note: their entries live in the pool.
    std::unordered_map<const Node*, Entry, std::hash<const Node*>, std::equal_to<const Node*>,
                       PoolAllocator<std::pair<const Node* const, Entry>>>
        entries_;
    std::vector<Target> order_; // targets in the order they first got an action
    std::vector<Walked> walk_;  // reused each frame, so steady frames do not allocate
    // Counts erased entries: while it stands still, the walk's entries are
    // those of the map and need no look-up.
    std::size_t erasures_ = 0;
    std::vector<RefPtr<Action>> stepping_;
    // Run with elapsed time during this update; held, so that no new action
    // can take the address of a finished one.
    std::vector<RefPtr<Action>> steppedAhead_;
    bool updating_ = false;
};

} // namespace engine
