#pragma once

#include "engine/base/PoolAllocator.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Delivers touches and keys to listeners, front to back. Listeners may be
// added or removed from inside a callback: each dispatch walks a retained
// snapshot and skips listeners removed meanwhile; new ones hear the next event.
class EventDispatcher {
public:
    EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (that is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return listeners_.size(); }

    // The scene whose tree orders scene-graph listeners (the running scene).
    void setSceneRoot(Node* root) { root_ = root; }

    // Input as it arrives, in design coordinates. The dispatcher keeps each
    // touch's start and previous location.
    void handleTouch(TouchPhase phase, int id, const Vec2& location, double time);
    void handleKey(KeyCode code, bool pressed);
    // Ends every touch still down as cancelled (focus lost mid-press).
    void cancelAllTouches(double time);
    std::size_t getActiveTouchCount() const { return activeTouches_.size(); }

    void dispatchTouchEvent(EventTouch& event);
    void dispatchKeyboardEvent(EventKeyboard& event);

private:
    // A dispatch's own snapshot (dispatches nest); its blocks come from the pool.
    using ListenerList = std::vector<RefPtr<EventListener>, PoolAllocator<RefPtr<EventListener>>>;
    // `walkTree` false: the running scene's tree is walked only when more than
    // one of its listeners of this kind needs ordering (a touch walks it once).
    ListenerList orderedListeners(EventListener::Kind kind, bool walkTree = true) const;
    void collectSceneGraph(Node* node, std::vector<Node*>& drawOrder) const;
    bool isInRunningScene(const Node* node) const;
    // Sets `sole` to the only scene-graph listener of `kind` in the running
    // scene (or none); false when there are more.
    bool findSoleSceneGraphListener(EventListener::Kind kind, EventListener*& sole) const;
    static bool isActive(const EventListener& listener);
    TouchList dispatchOneByOne(EventTouch& event);
    void dispatchAllAtOnce(EventTouch& event, const TouchList& touches);

    RefVector<EventListener*> listeners_;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
    mutable std::vector<Node*> drawOrder_; // scratch for orderedListeners
    Node* root_ = nullptr;
    std::map<int, Touch, std::less<int>, PoolAllocator<std::pair<const int, Touch>>> activeTouches_;
};

} // namespace engine
