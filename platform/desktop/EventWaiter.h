#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace desktop {

// Sleeps until an SDL event is queued or a deadline passes, and wakes at once
// for events pushed from other threads too. SDL's own wait does that only on
// drivers with a wake-up channel (X11, Wayland); elsewhere, as under the
// offscreen driver, it polls in 1 ms steps, so here an event watch rings a
// bell instead. One per thread that waits; main thread.
class EventWaiter {
public:
    EventWaiter();
    ~EventWaiter();
    EventWaiter(const EventWaiter&) = delete;
    EventWaiter& operator=(const EventWaiter&) = delete;

    // True, with `event` filled, when one is there by `deadline` (seconds on
    // the steady clock); an overdue deadline only looks.
    bool waitUntil(double deadline, SDL_Event& event);

private:
    static int SDLCALL onEvent(void* self, SDL_Event* event);
    bool poll(SDL_Event& event);
    bool waitForBell(double deadline);

    std::mutex mutex_;
    std::condition_variable bell_;
    std::atomic<std::uint64_t> rings_{0}; // events announced by the watch
    std::uint64_t seen_ = 0;              // events taken from the queue
    bool driverWakes_ = false;
};

} // namespace desktop
