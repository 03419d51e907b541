// Start-up to the home scene's first frame, as a player's process lives it:
// the headless driver is launched, runs the native entry, the loading scene
// with its real asynchronous loads, and stops after the first frame on which
// the home scene runs. Frames are stepped as fast as they compute, not paced
// at 60 per second (the driver only lets the loaders finish before each
// frame), so the figure is the work, not the two-thirds of a second hold.
#include "SimProcess.h"
#include "headless/GameHarness.h"
#include "headless/SimCommand.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Home comes on frame 40; the bound only stops a run that would never get there.
constexpr int kFrameBound = 600;

void BM_StartupToHomeFromProcessStart(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        const auto start = Clock::now();
        const int status =
            bench_support::runSim({"run", "--until-scene", "Home", "--frames", std::to_string(kFrameBound)}).status;
        const auto end = Clock::now();
        if (status != 0) {
            state.SkipWithError(("tessavo-sim did not reach Home (" + bench_support::simExecutable() + ")").c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_StartupToHomeFromProcessStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

// The same without the process: engine reset, launch and the frames to Home.
void BM_StartupToHomeInProcess(benchmark::State& state) {
    sim::CommonOptions options;
    options.resources = TESSAVO_RESOURCES;
    for (auto _ : state) {
        sim::GameHarness harness(options);
        harness.launch();
        if (!harness.stepUntilScene("Home", kFrameBound)) {
            state.SkipWithError("the game did not reach Home");
            return;
        }
        state.counters["frames"] = harness.frame();
    }
}
BENCHMARK(BM_StartupToHomeInProcess)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

} // namespace
