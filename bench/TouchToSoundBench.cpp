// The whole way from a finger to the speaker, as far as the game owns it: a
// mouse press pushed into SDL's queue from another thread, at a random moment
// of the desktop loop's frames (drawing the renderer's test scene through GL,
// sleeping between frames), dispatched to a touch listener that plays a sound
// through the audio engine, until the first mixed buffer that holds the
// sound's first sample (SDL_mixer on SDL's dummy driver, which paces buffers
// like a device). A real device adds its own output latency after that.
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/RenderSession.h"
#include "platform/headless/RenderTestScenes.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "tests/support/WavFile.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTaps = 1000;

// 30 ms of a tone that is loud from its first sample.
std::string writeToneFile() {
    const std::uint32_t rate = 44100;
    std::vector<std::int16_t> samples(rate * 3 / 100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(
            std::lround(16000.0 * std::cos(2.0 * 3.14159265358979 * 1000.0 * static_cast<double>(i) / rate)));
    }
    const std::string path = (std::filesystem::temp_directory_path() / "tessavo-touch-tone.wav").string();
    std::ofstream(path, std::ios::binary) << testsupport::wavBytes(samples, rate);
    return path;
}

// The push time of the pending tap, its dispatch, and the wait for its onset
// in the output.
class TapWatch {
public:
    void pushed(Clock::time_point at) {
        std::lock_guard lock(mutex_);
        pushedAt_ = at;
        armed_ = true;
        heard_ = false;
        dispatched_ = false;
    }
    // The game's touch handler runs: the input wait ends, the sound is asked for.
    void dispatched(Clock::time_point at) {
        std::lock_guard lock(mutex_);
        if (!armed_ || dispatched_) return;
        inputWait_ = std::chrono::duration<double>(at - pushedAt_).count();
        dispatched_ = true;
    }
    double inputWaitSeconds() {
        std::lock_guard lock(mutex_);
        return dispatched_ ? inputWait_ : 0.2;
    }
    void onBuffer(const float* samples, std::size_t frames, int channels) {
        const Clock::time_point now = Clock::now();
        std::lock_guard lock(mutex_);
        if (!armed_ || heard_) return;
        const std::size_t count = frames * static_cast<std::size_t>(channels);
        if (std::none_of(samples, samples + count, [](float s) { return std::fabs(s) > 0.05f; })) return;
        latency_ = std::chrono::duration<double>(now - pushedAt_).count();
        heard_ = true;
        ready_.notify_one();
    }
    // A lost sound counts as 200 ms rather than hanging the run.
    double waitSeconds() {
        std::unique_lock lock(mutex_);
        const bool heard = ready_.wait_for(lock, std::chrono::milliseconds(200), [this] { return heard_; });
        armed_ = false;
        return heard ? latency_ : 0.2;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    Clock::time_point pushedAt_;
    double latency_ = 0.0;
    double inputWait_ = 0.0;
    bool dispatched_ = false;
    bool armed_ = false;
    bool heard_ = false;
};

void pushMouse(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 640;
    event.button.y = 360;
    SDL_PushEvent(&event);
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_TouchToFirstMixedSample(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::resetEngine();
    engine::setLogSink([](std::string_view, std::string_view) {});
    auto session = desktop::RenderSession::openHidden("bench");
    if (!session) {
        state.SkipWithError("no GL context (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    auto backend = std::make_unique<engine::MixerAudioBackend>();
    engine::MixerAudioBackend* mixer = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    const std::string tone = writeToneFile();
    engine::AudioEngine::getInstance().preloadEffect(tone);
    TapWatch watch;
    mixer->setOutputTap([&](const float* s, std::size_t frames, int channels) { watch.onBuffer(s, frames, channels); });

    auto& director = engine::Director::getInstance();
    engine::Scene* scene = sim::createRenderTestScene("all");
    director.runWithScene(scene);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const engine::Touch&, engine::Event&) {
        watch.dispatched(Clock::now());
        engine::AudioEngine::getInstance().playEffect(tone);
        return true;
    };
    listener->onTouchEnded = [](const engine::Touch&, engine::Event&) {};
    director.getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);

    std::vector<double> latencies;
    std::vector<double> inputWaits;
    for (auto _ : state) {
        latencies.clear();
        inputWaits.clear();
        desktop::DesktopLoop loop(*session, nullptr);
        std::thread tapper([&] {
            std::mt19937 random(2024);
            // Anywhere in a frame and a half, so taps land in draws, swaps and sleeps alike.
            std::uniform_int_distribution<int> pause(40'000, 65'000);
            for (int i = 0; i < kTaps; ++i) {
                std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
                watch.pushed(Clock::now());
                pushMouse(SDL_MOUSEBUTTONDOWN);
                latencies.push_back(watch.waitSeconds());
                inputWaits.push_back(watch.inputWaitSeconds());
                pushMouse(SDL_MOUSEBUTTONUP);
            }
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        loop.run();
        tapper.join();
    }
    mixer->setOutputTap({});
    state.counters["taps"] = static_cast<double>(latencies.size());
    state.counters["p50_ms"] = 1e3 * percentile(latencies, 0.5);
    state.counters["p99_ms"] = 1e3 * percentile(latencies, 0.99);
    state.counters["max_ms"] = 1e3 * percentile(latencies, 1.0);
    state.counters["over_4ms_pct"] =
        100.0 *
        static_cast<double>(std::count_if(latencies.begin(), latencies.end(), [](double s) { return s > 0.004; })) /
        static_cast<double>(std::max<std::size_t>(latencies.size(), 1));
    // Push to the touch handler: the loop's part of the whole.
    state.counters["input_p50_ms"] = 1e3 * percentile(inputWaits, 0.5);
    state.counters["input_p99_ms"] = 1e3 * percentile(inputWaits, 0.99);
    state.counters["input_max_ms"] = 1e3 * percentile(inputWaits, 1.0);
    state.counters["buffer_frames"] = mixer->getBufferFrames();
    engine::resetEngine();
    engine::setLogSink({});
    std::filesystem::remove(tone);
}
BENCHMARK(BM_TouchToFirstMixedSample)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
