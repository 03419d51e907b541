// Resident memory: a rendered headless run of a given length (off-screen EGL,
// one screenshot at its end) must stay flat however long it runs; and the
// headless game's resident memory at Home and after playing all 25 songs.
#include "SimProcess.h"
#include "engine/audio/MixerAudioBackend.h"
#include "headless/AutoplayBot.h"
#include "headless/GameHarness.h"
#include "headless/SimCommand.h"
#include "services/Manager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// VmRSS of this process, in MiB.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0.0;
}

void BM_RenderedRunPeakMemory(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto frames = static_cast<int>(state.range(0));
    const std::string picture = (std::filesystem::temp_directory_path() / "tessavo-bench-last-frame.png").string();
    for (auto _ : state) {
        const bench_support::SimRun run = bench_support::runSim(
            {"run", "--frames", std::to_string(frames), "--screenshot-at", std::to_string(frames - 1) + ":" + picture});
        if (run.status != 0) {
            state.SkipWithError("tessavo-sim run failed");
            return;
        }
        state.counters["peak_MiB"] = run.peakMiB;
    }
    std::filesystem::remove(picture);
}
BENCHMARK(BM_RenderedRunPeakMemory)->Arg(3000)->Arg(12000)->Unit(benchmark::kSecond)->Iterations(1);

// With `mixer` the sounds go through SDL_mixer on its dummy driver, so the
// recordings are decoded and kept as in the game; else they are only recorded.
void residentAtHomeAndAfterAllSongs(benchmark::State& state, bool mixer) {
    sim::CommonOptions options;
    options.resources = TESSAVO_RESOURCES;
    if (mixer) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    for (auto _ : state) {
        std::unique_ptr<engine::AudioBackend> audio;
        if (mixer) audio = std::make_unique<engine::MixerAudioBackend>();
        sim::GameHarness harness(options, std::move(audio));
        harness.launch();
        if (!harness.stepUntilScene("Home", 600)) {
            state.SkipWithError("the game did not reach Home");
            return;
        }
        state.counters["home_MiB"] = residentMiB();
        for (int level = 1; level <= 25; ++level) {
            Manager::goGameScene(level);
            sim::AutoplayBot bot;
            bool ended = false;
            for (int frame = 0; frame < 20000 && !ended; ++frame) {
                bot.beforeFrame(harness);
                harness.step();
                ended = harness.runningSceneName() == "End";
            }
            if (!ended) {
                state.SkipWithError(("song " + std::to_string(level) + " did not end").c_str());
                return;
            }
        }
        state.counters["after_25_songs_MiB"] = residentMiB();
    }
}

void BM_HeadlessResidentMemoryAtHomeAndAfterAllSongs(benchmark::State& state) {
    residentAtHomeAndAfterAllSongs(state, false);
}
BENCHMARK(BM_HeadlessResidentMemoryAtHomeAndAfterAllSongs)->Unit(benchmark::kSecond)->Iterations(1);

void BM_HeadlessResidentMemoryWithTheMixerAtHomeAndAfterAllSongs(benchmark::State& state) {
    residentAtHomeAndAfterAllSongs(state, true);
}
BENCHMARK(BM_HeadlessResidentMemoryWithTheMixerAtHomeAndAfterAllSongs)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
