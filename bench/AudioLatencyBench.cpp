#include "engine/audio/MixOutput.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "tests/support/WavFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A 50 ms mono tone that is loud from its first sample, so its onset in the
// output is unmistakable.
std::string writeClickFile() {
    const std::uint32_t rate = 44100;
    std::vector<std::int16_t> samples(rate / 20);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * 3.14159265358979 * 1000.0 * static_cast<double>(i) / rate;
        samples[i] = static_cast<std::int16_t>(std::lround(16000.0 * std::cos(phase)));
    }
    const std::string wav = testsupport::wavBytes(samples, rate);
    const std::string path = (std::filesystem::temp_directory_path() / "tessavo-latency-click.wav").string();
    std::ofstream(path, std::ios::binary) << wav;
    return path;
}

// The mixer on SDL's dummy driver, whose thread paces buffers like a device.
struct DummyMixer {
    DummyMixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::setLogSink([](std::string_view, std::string_view) {});
        backend = std::make_unique<engine::MixerAudioBackend>();
        click = writeClickFile();
        backend->preloadEffect(click);
    }
    ~DummyMixer() {
        backend.reset();
        std::filesystem::remove(click);
        engine::setLogSink({});
    }
    std::unique_ptr<engine::MixerAudioBackend> backend;
    std::string click;
};

// Waits on the audio thread's report of the first sounding sample after a play.
class OnsetWatch {
public:
    void arm(Clock::time_point playTime) {
        std::lock_guard lock(mutex_);
        playTime_ = playTime;
        armed_ = true;
        found_ = false;
    }
    void onBuffer(const float* samples, std::size_t frames, int channels) {
        const Clock::time_point now = Clock::now();
        std::lock_guard lock(mutex_);
        if (!armed_ || found_) return;
        const std::size_t count = frames * static_cast<std::size_t>(channels);
        if (std::none_of(samples, samples + count, [](float s) { return std::fabs(s) > 0.05f; })) return;
        latency_ = now - playTime_;
        found_ = true;
        ready_.notify_one();
    }
    // Bounded: a lost sound shows as a long latency, never a hang.
    double waitSeconds() {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, std::chrono::milliseconds(200), [this] { return found_; })) return 0.2;
        armed_ = false;
        return std::chrono::duration<double>(latency_).count();
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    Clock::time_point playTime_;
    Clock::duration latency_{};
    bool armed_ = false;
    bool found_ = false;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

// From a play call to the mix buffer that holds its first sample, seen by the
// post-mix tap. A new voice starts at the head of the next buffer, so this is
// the whole wait a touch sound has before it leaves the mixer.
void BM_PlayToFirstOutputSample(benchmark::State& state) {
    DummyMixer mixer;
    OnsetWatch watch;
    mixer.backend->setOutputTap(
        [&](const float* samples, std::size_t frames, int channels) { watch.onBuffer(samples, frames, channels); });
    std::vector<double> latencies;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> phase(
        0, 1'000'000 * mixer.backend->getBufferFrames() / std::max(mixer.backend->getSampleRate(), 1));
    for (auto _ : state) {
        // After the stop returns every buffer is silent (it takes the audio lock).
        mixer.backend->stopAllEffects();
        // A touch lands anywhere within the buffer period, not just after a
        // callback: spread the plays over it.
        std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
        const Clock::time_point playTime = Clock::now();
        watch.arm(playTime);
        mixer.backend->playEffect(mixer.click, false, 1.0f, 0.0f, 1.0f);
        const double seconds = watch.waitSeconds();
        latencies.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    mixer.backend->setOutputTap({});
    state.counters["median_ms"] = 1e3 * percentile(latencies, 0.5);
    state.counters["p99_ms"] = 1e3 * percentile(latencies, 0.99);
    state.counters["max_ms"] = 1e3 * percentile(latencies, 1.0);
    state.counters["buffer_frames"] = mixer.backend->getBufferFrames();
    state.counters["rate_hz"] = mixer.backend->getSampleRate();
}
BENCHMARK(BM_PlayToFirstOutputSample)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMillisecond);

// The cost of the play call on the main thread, with a free voice each time.
void BM_PlayCallWithFreeVoices(benchmark::State& state) {
    DummyMixer mixer;
    int playing = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mixer.backend->playEffect(mixer.click, false, 1.0f, 0.0f, 1.0f));
        if (++playing == mixer.backend->getVoiceCount() / 2) {
            state.PauseTiming();
            mixer.backend->stopAllEffects();
            playing = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayCallWithFreeVoices)->Unit(benchmark::kMicrosecond);

// The cost of the play call when every voice is busy and the oldest is stopped.
void BM_PlayCallStealingTheOldestVoice(benchmark::State& state) {
    DummyMixer mixer;
    for (int i = 0; i < mixer.backend->getVoiceCount(); ++i) {
        mixer.backend->playEffect(mixer.click, true, 1.0f, 0.0f, 1.0f);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(mixer.backend->playEffect(mixer.click, true, 1.0f, -0.5f, 0.8f));
    }
}
BENCHMARK(BM_PlayCallStealingTheOldestVoice)->Unit(benchmark::kMicrosecond);

// The post-mix stage on one 256-frame stereo buffer that needs limiting.
void BM_PostMixOfALoudBuffer(benchmark::State& state) {
    engine::MixOutput output(44100, 2);
    std::vector<float> loud(512);
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = 3.0f * std::sin(0.05f * static_cast<float>(i));
    std::vector<float> buffer = loud;
    for (auto _ : state) {
        std::copy(loud.begin(), loud.end(), buffer.begin());
        output.process(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_PostMixOfALoudBuffer);

} // namespace
