#pragma once

#include "engine/base/PoolAllocator.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"

#include <functional>
#include <set>

namespace engine {

class Node;

// A listener is bound to a node (scene-graph priority: whoever is drawn in
// front hears first) or has a fixed priority (lower first; before the scene
// graph when negative, after it when positive). A bound listener hears
// nothing while its node is not running and goes away with the node.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }
    // Nothing to set up beyond the kind; what createInitialized calls.
    bool init() { return true; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

// Touches one at a time: a listener claims a touch by returning true from
// onTouchBegan and then alone hears its moves and end. With swallowing on, a
// claimed touch reaches no later listener.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

    std::function<bool(const Touch&, Event&)> onTouchBegan;
    std::function<void(const Touch&, Event&)> onTouchMoved;
    std::function<void(const Touch&, Event&)> onTouchEnded;
    std::function<void(const Touch&, Event&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool ownsTouch(int id) const { return claimed_.count(id) != 0; }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::set<int, std::less<int>, PoolAllocator<int>> claimed_;
};

// Touches all at once: every touch of an event that no one-by-one listener
// swallowed, as one list.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Kind::TouchAllAtOnce) {}

    std::function<void(const TouchList&, Event&)> onTouchesBegan;
    std::function<void(const TouchList&, Event&)> onTouchesMoved;
    std::function<void(const TouchList&, Event&)> onTouchesEnded;
    std::function<void(const TouchList&, Event&)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

    std::function<void(KeyCode, Event&)> onKeyPressed;
    std::function<void(KeyCode, Event&)> onKeyReleased;
};

} // namespace engine
