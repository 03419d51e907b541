/*
 * Event types passed to listener callbacks. The base carries the stop flag, which the dispatcher
 * tests between listeners, and the derived types add touch or key data that has no setters.
 */
#pragma once

#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

#include <vector>

namespace engine {

class Event {
public:
    virtual ~Event() = default;
    // Later listeners do not see this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    // Never reset, so an event object that was stopped once stays stopped if it is dispatched
    // again.
    bool stopped_ = false;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, TouchList touches) : phase_(phase), touches_(std::move(touches)) {}
    TouchPhase getPhase() const { return phase_; }
    const TouchList& getTouches() const { return touches_; }

private:
    TouchPhase phase_;
    TouchList touches_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

} // namespace engine
