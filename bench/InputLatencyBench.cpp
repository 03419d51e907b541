// How long an SDL event waits before the game hears it, with the desktop
// loop asleep between frames as it is in play.
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/RenderSession.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Set by the pushing thread just before SDL_PushEvent.
std::atomic<Clock::rep> pushedAt{0};

// A helper thread stamps the clock and pushes a mouse press while this thread pumps events; the
// touch listener takes the difference. Only that difference is reported, not the helper's sleep or
// the thread's start.
void BM_EventArrivalToDispatch(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    engine::resetEngine();
    auto session = desktop::RenderSession::openHidden("bench");
    if (!session) {
        state.SkipWithError("no GL context (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    auto& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create());
    bool heard = false;
    double latency = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const engine::Touch&, engine::Event&) {
        // pushedAt holds a bare tick count, so it is turned back into a clock duration before
        // subtracting; the result is in seconds.
        latency =
            std::chrono::duration<double>(Clock::now().time_since_epoch() - Clock::duration(pushedAt.load())).count();
        heard = true;
        return true;
    };
    listener->onTouchEnded = [](const engine::Touch&, engine::Event&) {};
    director.getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    desktop::DesktopLoop loop(*session, nullptr);
    double worst = 0;
    for (auto _ : state) {
        heard = false;
        std::thread pusher([] {
            // 1.5 ms is shorter than the 4 ms wait below, so the press normally lands while the
            // loop is already waiting.
            std::this_thread::sleep_for(std::chrono::microseconds(1500));
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.button = SDL_BUTTON_LEFT;
            pushedAt.store(Clock::now().time_since_epoch().count());
            SDL_PushEvent(&press);
        });
        // The loop sleeps in short frame waits, as between two frames.
        while (!heard) loop.pumpEventsUntil(desktop::DesktopLoop::now() + 0.004);
        pusher.join();
        // The press is paired with a release so the next iteration starts a new touch. It goes
        // straight to the loop, after the latency was taken, and so adds nothing to it.
        SDL_Event release{};
        release.type = SDL_MOUSEBUTTONUP;
        release.button.button = SDL_BUTTON_LEFT;
        loop.handle(release);
        state.SetIterationTime(latency);
        worst = std::max(worst, latency);
    }
    state.counters["worst_us"] = worst * 1e6;
    engine::resetEngine();
}
// Manual time makes the reported figure the mean of the latencies passed to SetIterationTime.
BENCHMARK(BM_EventArrivalToDispatch)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
