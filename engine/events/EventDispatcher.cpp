/*
 * Turns touch and key input into events and delivers them to listeners in priority order.
 * handleTouch keeps the state of each touch in activeTouches_ and sends an event through
 * dispatchTouchEvent, where one-by-one listeners go first and the all-at-once ones get what was
 * not swallowed; handleKey leads to dispatchKeyboardEvent. Both paths get their listeners from
 * orderedListeners. listeners_ owns the references while byNode_ indexes the node-bound listeners
 * by raw pointer, so the two must change together.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

namespace {

// Room for a busy scene's nodes, so that ordering listeners never grows it mid-song.
constexpr std::size_t kBusySceneNodes = 2048;

} // namespace

EventDispatcher::EventDispatcher() { drawOrder_.reserve(kBusySceneNodes); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createInitialized<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createInitialized<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createInitialized<EventListenerKeyboard>(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener that is already registered is left as it is, so it is listed at most once; to
    // move it to another node, remove it first.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listeners_.pushBack(listener);
    // Order within a node is order of registration, and orderedListeners keeps it for listeners
    // that share a node.
    byNode_[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_) return;
    if (priority == 0) {
        log("events", "a fixed priority of 0 is taken by the scene graph; using 1");
        priority = 1;
    }
    // A null node_ is what marks a fixed-priority listener for orderedListeners and isActive.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listeners_.pushBack(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared first, so a dispatch still holding this listener in its snapshot skips it through
    // isActive.
    listener->registered_ = false;
    if (listener->node_) {
        auto it = byNode_.find(listener->node_);
        if (it != byNode_.end()) {
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), listener), v.end());
            if (v.empty()) byNode_.erase(it);
        }
        listener->node_ = nullptr;
    }
    // Must stay last: it drops the list's reference, which may destroy the listener.
    listeners_.eraseObject(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    auto it = byNode_.find(node);
    if (it == byNode_.end()) return;
    // A copy, because removeEventListener edits the list in byNode_ and erases the entry once it
    // is empty.
    std::vector<EventListener*> bound = it->second;
    for (EventListener* l : bound) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
}

// Tested again just before each delivery, since an earlier callback may have removed or disabled
// the listener or stopped its node.
bool EventDispatcher::isActive(const EventListener& listener) {
    return listener.registered_ && listener.enabled_ && (listener.node_ == nullptr || listener.node_->isRunning());
}

// Appends the subtree in drawing order: children with a negative z-order, the node itself, then
// the rest. Children at -1, 0 and 2 give -1, node, 0, 2. The split relies on the negative ones
// standing first after sortAllChildren.
void EventDispatcher::collectSceneGraph(Node* node, std::vector<Node*>& drawOrder) const {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        collectSceneGraph(children.at(i), drawOrder);
    }
    drawOrder.push_back(node);
    for (; i < children.size(); ++i) collectSceneGraph(children.at(i), drawOrder);
}

// Climbs the parents until it meets root_. With no root set the climb ends at null and the answer
// is false.
bool EventDispatcher::isInRunningScene(const Node* node) const {
    while (node && node != root_) node = node->getParent();
    return node != nullptr;
}

bool EventDispatcher::findSoleSceneGraphListener(EventListener::Kind kind, EventListener*& sole) const {
    sole = nullptr;
    for (EventListener* l : listeners_) {
        // Disabled listeners are counted too; the dispatch loop leaves them out later.
        if (l->kind_ != kind || !l->node_ || !isInRunningScene(l->node_)) continue;
        if (sole) return false;
        sole = l;
    }
    return true;
}

EventDispatcher::ListenerList EventDispatcher::orderedListeners(EventListener::Kind kind, bool walkTree) const {
    // Fixed priorities below zero first, then the scene graph's, then the rest.
    ListenerList result;
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // Appends one sign group and sorts only that part, from `first` on. Fixed priorities 5, -2, 1,
    // -7 come out as -7, -2, then the scene graph's listeners, then 1, 5. Equal priorities keep
    // their order in listeners_.
    auto addFixed = [&](bool negative) {
        const std::size_t first = result.size();
        for (EventListener* l : listeners_) {
            if (l->kind_ == kind && !l->node_ && (l->fixedPriority_ < 0) == negative) result.emplace_back(l);
        }
        // A stable insertion sort: a handful of listeners, and no scratch buffer.
        for (std::size_t i = first + 1; i < result.size(); ++i) {
            for (std::size_t j = i; j > first && byPriority(result[j], result[j - 1]); --j) {
                std::swap(result[j], result[j - 1]);
            }
        }
    };
    addFixed(true);
    EventListener* sole = nullptr;
    // With at most one candidate there is nothing to order, so the tree walk is skipped; `sole` is
    // null when there is none.
    if (root_ && !walkTree && findSoleSceneGraphListener(kind, sole)) {
        if (sole) result.emplace_back(sole);
    } else if (root_ && !byNode_.empty()) {
        // Reused from event to event: collecting calls no handler, so it never nests.
        drawOrder_.clear();
        collectSceneGraph(root_, drawOrder_);
        // Front first: the last drawn hears first.
        for (auto n = drawOrder_.rbegin(); n != drawOrder_.rend(); ++n) {
            auto it = byNode_.find(*n);
            if (it == byNode_.end()) continue;
            for (EventListener* l : it->second) {
                if (l->kind_ == kind) result.emplace_back(l);
            }
        }
    }
    addFixed(false);
    return result;
}

void EventDispatcher::handleTouch(TouchPhase phase, int id, const Vec2& location, double time) {
    Touch touch;
    auto it = activeTouches_.find(id);
    if (phase == TouchPhase::Began) {
        if (it != activeTouches_.end()) {
            // A new press on a live id: the old one can no longer end normally.
            EventTouch lost(TouchPhase::Cancelled, {it->second});
            // Erased before the dispatch, so callbacks no longer see the old press as active.
            activeTouches_.erase(it);
            dispatchTouchEvent(lost);
        }
        // A fresh press has all its locations equal.
        touch = Touch{id, location, location, location, time};
        activeTouches_[id] = touch;
    } else {
        if (it == activeTouches_.end()) return; // never went down here
        touch = it->second;
        // Only the last step is kept: a press at x = 10 moved to 15 and then 30 reports 15 as
        // previous and 30 as current.
        touch.previousLocation = touch.location;
        touch.location = location;
        touch.time = time;
        // The map is updated before the dispatch, so getActiveTouchCount called from an end or
        // cancel callback no longer counts this touch.
        if (phase == TouchPhase::Moved) {
            it->second = touch;
        } else {
            activeTouches_.erase(it);
        }
    }
    EventTouch event(phase, {touch});
    dispatchTouchEvent(event);
}

void EventDispatcher::cancelAllTouches(double time) {
    // The ids are gathered first because handleTouch erases from activeTouches_, which would
    // invalidate an iterator over it.
    std::vector<int> ids;
    for (const auto& [id, touch] : activeTouches_) ids.push_back(id);
    for (int id : ids) {
        Vec2 at = activeTouches_[id].location;
        handleTouch(TouchPhase::Cancelled, id, at, time);
    }
}

void EventDispatcher::handleKey(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    dispatchKeyboardEvent(event);
}

// Offers each touch to the listeners in order and returns the touches nobody swallowed. On Began a
// listener may claim the touch; in later phases only listeners holding its id in claimed_ are
// called.
TouchList EventDispatcher::dispatchOneByOne(EventTouch& event) {
    TouchList unswallowed;
    auto listeners = orderedListeners(EventListener::Kind::TouchOneByOne);
    for (const Touch& touch : event.getTouches()) {
        bool swallowed = false;
        for (auto& base : listeners) {
            if (event.isStopped()) break;
            auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
            if (!isActive(l)) continue;
            bool claimed = false;
            if (event.getPhase() == TouchPhase::Began) {
                // A listener without onTouchBegan claims nothing, so it hears none of the later
                // phases either.
                claimed = l.onTouchBegan && l.onTouchBegan(touch, event);
                if (claimed) l.claimed_.insert(touch.id);
            } else if (l.claimed_.count(touch.id)) {
                claimed = true;
                if (event.getPhase() == TouchPhase::Moved) {
                    if (l.onTouchMoved) l.onTouchMoved(touch, event);
                } else {
                    // Dropped before the handler runs, so ownsTouch is already false inside it.
                    l.claimed_.erase(touch.id);
                    auto& handler = event.getPhase() == TouchPhase::Ended ? l.onTouchEnded : l.onTouchCancelled;
                    if (handler) handler(touch, event);
                }
            }
            // A claim without swallowing lets the touch go on, so several listeners can claim the
            // same one.
            if (claimed && l.swallow_) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) unswallowed.push_back(touch);
    }
    // Listeners removed while holding a claim would keep it; drop such claims.
    if (event.getPhase() != TouchPhase::Began && event.getPhase() != TouchPhase::Moved) {
        for (auto& base : listeners) {
            auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
            for (const Touch& touch : event.getTouches()) l.claimed_.erase(touch.id);
        }
    }
    return unswallowed;
}

void EventDispatcher::dispatchAllAtOnce(EventTouch& event, const TouchList& touches) {
    // When every touch was swallowed, no all-at-once listener is called at all.
    if (touches.empty()) return;
    // The one-by-one listeners have just walked the tree for this touch.
    for (auto& base : orderedListeners(EventListener::Kind::TouchAllAtOnce, false)) {
        if (event.isStopped()) return;
        auto& l = static_cast<EventListenerTouchAllAtOnce&>(*base);
        if (!isActive(l)) continue;
        switch (event.getPhase()) {
        case TouchPhase::Began:
            if (l.onTouchesBegan) l.onTouchesBegan(touches, event);
            break;
        case TouchPhase::Moved:
            if (l.onTouchesMoved) l.onTouchesMoved(touches, event);
            break;
        case TouchPhase::Ended:
            if (l.onTouchesEnded) l.onTouchesEnded(touches, event);
            break;
        case TouchPhase::Cancelled:
            if (l.onTouchesCancelled) l.onTouchesCancelled(touches, event);
            break;
        }
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event) {
    auto rest = dispatchOneByOne(event);
    // Stopping the event in the one-by-one pass also keeps it from the all-at-once listeners, even
    // for touches left unswallowed.
    if (!event.isStopped()) dispatchAllAtOnce(event, rest);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard& event) {
    for (auto& base : orderedListeners(EventListener::Kind::Keyboard)) {
        if (event.isStopped()) return;
        auto& l = static_cast<EventListenerKeyboard&>(*base);
        if (!isActive(l)) continue;
        // A reference, so the std::function is not copied for each key; an empty one is skipped.
        auto& handler = event.isPressed() ? l.onKeyPressed : l.onKeyReleased;
        if (handler) handler(event.getKeyCode(), event);
    }
}

} // namespace engine
