#include "platform/desktop/EventWaiter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

Clock::time_point toTimePoint(double seconds) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// Without a wake-up channel the OS's own input is only seen when pumped.
constexpr double kPumpInterval = 0.001;
// A watch runs just before its event joins the queue: the bell may come first.
constexpr double kQueueGrace = 0.002;

bool driverWakesOnPush() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

} // namespace

EventWaiter::EventWaiter() : driverWakes_(driverWakesOnPush()) {
    if (!driverWakes_) SDL_AddEventWatch(&EventWaiter::onEvent, this);
}

EventWaiter::~EventWaiter() {
    if (!driverWakes_) SDL_DelEventWatch(&EventWaiter::onEvent, this);
}

int SDLCALL EventWaiter::onEvent(void* self, SDL_Event*) {
    auto* waiter = static_cast<EventWaiter*>(self);
    {
        std::lock_guard lock(waiter->mutex_);
        waiter->rings_.fetch_add(1);
    }
    waiter->bell_.notify_one();
    return 0;
}

bool EventWaiter::poll(SDL_Event& event) {
    if (!SDL_PollEvent(&event)) return false;
    // Events queued without a watch (SDL_PeepEvents) must not run ahead of the rings.
    seen_ = std::min(seen_ + 1, rings_.load());
    return true;
}

bool EventWaiter::waitUntil(double deadline, SDL_Event& event) {
    if (driverWakes_) {
        const double remaining = deadline - now();
        if (remaining <= 0.0) return SDL_PollEvent(&event) != 0;
        return SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(remaining * 1000.0)))) != 0;
    }
    while (true) {
        if (poll(event)) return true;
        const double at = now();
        if (at >= deadline) return false;
        if (!waitForBell(std::min(deadline, at + kPumpInterval))) continue;
        const double grace = now() + kQueueGrace;
        while (now() < grace) {
            if (poll(event)) return true;
            std::this_thread::yield();
        }
        // Announced but never queued (a filter dropped it): stop expecting it.
        seen_ = rings_.load();
    }
}

// True when an event was announced that has not been taken yet.
bool EventWaiter::waitForBell(double deadline) {
    std::unique_lock lock(mutex_);
    return bell_.wait_until(lock, toTimePoint(deadline), [this] { return rings_.load() > seen_; });
}

} // namespace desktop
