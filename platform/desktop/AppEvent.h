#pragma once

#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/events/KeyCode.h"

namespace desktop {

// What one SDL event means to the game, as the loop applies it.
struct AppEvent {
    enum class Kind {
        Touch,           // phase, id, location (design coordinates, y up)
        Key,             // key, pressed
        EnterBackground, // focus lost or minimised: the frame loop stops
        EnterForeground, // back again: the frame loop starts
        ToggleFullscreen,
        Resized, // width, height: the window's new size in screen points
        Quit,
    };
    Kind kind = Kind::Quit;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    int id = 0;
    engine::Vec2 location{0.0f, 0.0f};
    engine::KeyCode key = engine::KeyCode::None;
    bool pressed = false;
    int width = 0;
    int height = 0;

    static AppEvent touch(engine::TouchPhase phase, int id, engine::Vec2 location) {
        AppEvent e;
        e.kind = Kind::Touch;
        e.phase = phase;
        e.id = id;
        e.location = location;
        return e;
    }
    static AppEvent keyEvent(engine::KeyCode key, bool pressed) {
        AppEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.pressed = pressed;
        return e;
    }
    static AppEvent of(Kind kind) {
        AppEvent e;
        e.kind = kind;
        return e;
    }
};

} // namespace desktop
