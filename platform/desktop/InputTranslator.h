#pragma once

#include "platform/desktop/AppEvent.h"

#include <SDL_events.h>

#include <map>
#include <vector>

namespace desktop {

// The design area the window shows: what mouse and finger positions are
// converted into (exact fit, y up).
struct ViewGeometry {
    engine::Size windowSize{1280.0f, 720.0f}; // screen points, as mouse events report
    engine::Size designSize{1280.0f, 720.0f};
};

// Turns SDL events into the game's events. The left mouse button is touch 0
// (moves count only while it is held); each finger gets the lowest free id
// from 1. Escape and the Android back key are the back key, pressed and
// released (repeats ignored); F11 toggles fullscreen. Losing focus or being
// minimised cancels every touch still down and enters the background once;
// focus or restore comes back. Deterministic: the same events give the same
// output, so tests feed it hand-made SDL events.
class InputTranslator {
public:
    InputTranslator() = default;
    // Window events of other windows than `windowId` (a hidden one the GL
    // uploads draw on, say) mean nothing to the game; 0 takes every window's.
    explicit InputTranslator(Uint32 windowId) : windowId_(windowId) {}

    // Appends what `event` means to `out` (often nothing).
    void translate(const SDL_Event& event, const ViewGeometry& view, std::vector<AppEvent>& out);

    bool isInBackground() const { return background_; }
    std::size_t getActiveTouchCount() const { return (mouseDown_ ? 1u : 0u) + fingers_.size(); }

private:
    void translateWindow(const SDL_WindowEvent& event, std::vector<AppEvent>& out);
    void translateKey(const SDL_KeyboardEvent& event, std::vector<AppEvent>& out);
    void translateMouse(const SDL_Event& event, const ViewGeometry& view, std::vector<AppEvent>& out);
    void translateFinger(const SDL_TouchFingerEvent& event, const ViewGeometry& view, std::vector<AppEvent>& out);
    void enterBackground(std::vector<AppEvent>& out);
    void enterForeground(std::vector<AppEvent>& out);
    int idForNewFinger() const;

    struct Finger {
        int id;
        engine::Vec2 location;
    };
    bool mouseDown_ = false;
    engine::Vec2 mouseLocation_{0.0f, 0.0f};
    std::map<SDL_FingerID, Finger> fingers_;
    bool background_ = false;
    Uint32 windowId_ = 0;
};

// Window points (y down) to design coordinates (y up), stretched to fit.
engine::Vec2 windowToDesign(float x, float y, const ViewGeometry& view);

} // namespace desktop
