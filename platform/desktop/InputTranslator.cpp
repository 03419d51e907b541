/*
 * Routes each SDL event by type to a handler, which appends zero or more game events to the
 * caller's list. The held mouse button, the table of fingers and the background flag persist
 * between calls and decide what the next event means. They keep each touch in order: one Began,
 * then moves, then one Ended or Cancelled. Going to the background empties the touch state, so
 * later events of a touch that was cancelled are dropped.
 */
#include "platform/desktop/InputTranslator.h"

namespace desktop {

using engine::TouchPhase;
using engine::Vec2;

// Scales by the fraction of the window and flips y. With a 640 × 360 window and a 1280 × 720
// design, the point (160, 90) becomes (320, 540).
Vec2 windowToDesign(float x, float y, const ViewGeometry& view) {
    // A window with no size counts as one point wide, which avoids a division by zero.
    float width = view.windowSize.width > 0 ? view.windowSize.width : 1.0f;
    float height = view.windowSize.height > 0 ? view.windowSize.height : 1.0f;
    return {x / width * view.designSize.width, view.designSize.height - y / height * view.designSize.height};
}

void InputTranslator::translate(const SDL_Event& event, const ViewGeometry& view, std::vector<AppEvent>& out) {
    switch (event.type) {
    case SDL_QUIT:
        out.push_back(AppEvent::of(AppEvent::Kind::Quit));
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground(out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground(out);
        break;
    case SDL_WINDOWEVENT:
        translateWindow(event.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        translateMouse(event, view, out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        translateFinger(event.tfinger, view, out);
        break;
    default:
        break;
    }
}

void InputTranslator::translateWindow(const SDL_WindowEvent& event, std::vector<AppEvent>& out) {
    if (windowId_ != 0 && event.windowID != windowId_) return;
    switch (event.event) {
    // Minimising can bring both of these events; enterBackground reports the change once.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground(out);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        enterForeground(out);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        AppEvent resized = AppEvent::of(AppEvent::Kind::Resized);
        resized.width = event.data1;
        resized.height = event.data2;
        out.push_back(resized);
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back(AppEvent::of(AppEvent::Kind::Quit));
        break;
    default:
        break;
    }
}

void InputTranslator::translateKey(const SDL_KeyboardEvent& event, std::vector<AppEvent>& out) {
    if (event.repeat) return;
    bool pressed = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        out.push_back(AppEvent::keyEvent(engine::KeyCode::Back, pressed));
        break;
    case SDLK_F11:
        // Acts on the press alone, as a second toggle on release would undo the first.
        if (pressed) out.push_back(AppEvent::of(AppEvent::Kind::ToggleFullscreen));
        break;
    default:
        break;
    }
}

void InputTranslator::translateMouse(const SDL_Event& event, const ViewGeometry& view, std::vector<AppEvent>& out) {
    // Touch screens also send made-up mouse events; the finger events count.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
        mouseLocation_ = windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), view);
        out.push_back(AppEvent::touch(TouchPhase::Moved, 0, mouseLocation_));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Drops a press while already down and a release while already up. The second happens when
    // enterBackground cancelled the touch before the button came up: the game has had its
    // Cancelled and must not get an Ended too.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    mouseLocation_ = windowToDesign(static_cast<float>(button.x), static_cast<float>(button.y), view);
    out.push_back(AppEvent::touch(down ? TouchPhase::Began : TouchPhase::Ended, 0, mouseLocation_));
}

// Tries 1, 2, 3 and so on against the ids in use: with 1 and 3 taken it returns 2. The loop ends
// because the table is finite. Ids start at 1 because the mouse is touch 0.
int InputTranslator::idForNewFinger() const {
    for (int id = 1;; ++id) {
        bool used = false;
        for (const auto& [fingerId, finger] : fingers_) used = used || finger.id == id;
        if (!used) return id;
    }
}

void InputTranslator::translateFinger(const SDL_TouchFingerEvent& event, const ViewGeometry& view,
                                      std::vector<AppEvent>& out) {
    // Finger positions are fractions of the window.
    Vec2 location = windowToDesign(event.x * view.windowSize.width, event.y * view.windowSize.height, view);
    auto it = fingers_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A repeated down for a known finger would otherwise give it a second id and a second
        // Began.
        if (it != fingers_.end()) return;
        int id = idForNewFinger();
        fingers_[event.fingerId] = {id, location};
        out.push_back(AppEvent::touch(TouchPhase::Began, id, location));
        return;
    }
    // A finger unknown here never went down, or was cancelled by enterBackground while still on
    // the screen; its moves and lift are ignored.
    if (it == fingers_.end()) return;
    // Kept so that a later cancel, which carries no position of its own, can report the last one.
    it->second.location = location;
    if (event.type == SDL_FINGERMOTION) {
        out.push_back(AppEvent::touch(TouchPhase::Moved, it->second.id, location));
        return;
    }
    // The id is read before the erase, which invalidates the iterator and frees the id for the
    // next finger.
    out.push_back(AppEvent::touch(TouchPhase::Ended, it->second.id, location));
    fingers_.erase(it);
}

// Cancels touches before the background check, so one begun while already in the background is
// cancelled as well. The Cancelled events come ahead of EnterBackground in the list, and a second
// call with nothing held adds nothing.
void InputTranslator::enterBackground(std::vector<AppEvent>& out) {
    if (mouseDown_) out.push_back(AppEvent::touch(TouchPhase::Cancelled, 0, mouseLocation_));
    mouseDown_ = false;
    for (const auto& [fingerId, finger] : fingers_) {
        out.push_back(AppEvent::touch(TouchPhase::Cancelled, finger.id, finger.location));
    }
    fingers_.clear();
    if (background_) return;
    background_ = true;
    out.push_back(AppEvent::of(AppEvent::Kind::EnterBackground));
}

// Focus gained and restored can both arrive; the flag lets the first through, and ignores a focus
// gain that follows no loss.
void InputTranslator::enterForeground(std::vector<AppEvent>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back(AppEvent::of(AppEvent::Kind::EnterForeground));
}

} // namespace desktop
