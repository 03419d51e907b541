#pragma once

#include "platform/desktop/AppEvent.h"
#include "platform/desktop/EventWaiter.h"
#include "platform/desktop/InputTranslator.h"

#include <functional>
#include <vector>

namespace engine {
class Application;
class QuitRequest;
} // namespace engine

namespace desktop {

class RenderSession;

// The desktop frame loop. Between frames it sleeps until the next frame is
// due, and hands each event to the game the moment it arrives, so a tap is
// dispatched at once rather than at the next frame; while a drawn frame
// renders it keeps doing so until the swap. In the background it draws
// nothing and only waits for events.
class DesktopLoop {
public:
    // `application` answers background and foreground; none: the director
    // is stopped and started directly. `quit` is what the activity stand-in
    // posts to; none: only closing the window ends the loop.
    DesktopLoop(RenderSession& session, engine::Application* application, const engine::QuitRequest* quit = nullptr);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Until the window closes, a quit request is posted or the director asks
    // to end. Returns the exit status.
    int run();
    // Waits for events and applies them until `deadline` (seconds on the
    // steady clock) or until quitting.
    void pumpEventsUntil(double deadline);
    // Translates and applies one SDL event now.
    void handle(const SDL_Event& event);
    void apply(const AppEvent& event);
    bool isQuitting() const;
    // Called after every frame the director ran (and swapped); none: nothing.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    static double now();

private:
    RenderSession& session_;
    EventWaiter waiter_;
    engine::Application* application_;
    const engine::QuitRequest* quitRequest_;
    InputTranslator translator_;
    std::vector<AppEvent> translated_; // reused for every event
    std::function<void()> frameObserver_;
    bool quit_ = false;
};

} // namespace desktop
