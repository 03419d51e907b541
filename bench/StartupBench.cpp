// Start-up to the home scene's first frame, as a player's process lives it:
// the headless driver is launched, runs the native entry, the loading scene
// with its real asynchronous loads, and stops after the first frame on which
// the home scene runs. Frames are stepped as fast as they compute, not paced
// at 60 per second (the driver only lets the loaders finish before each
// frame), so the figure is the work, not the two-thirds of a second hold.
#include "SimProcess.h"
#include "XvfbServer.h"
#include "headless/GameHarness.h"
#include "headless/SimCommand.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// The windowed game as a player starts it, on a virtual X display: from the
// spawn of the process to the swap that first shows Home, paced at 60 frames
// a second like any start, so the loading scene's 41 frames (683 ms) are in
// it. The counters split it by the game's own start-up log.
std::string desktopGameExecutable() {
    if (const char* given = std::getenv("TESSAVO_GAME")) return given;
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path().parent_path() / "platform" / "desktop" / "tessavo").string();
}

double monotonicSeconds(std::chrono::steady_clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

// "startup: STAGE SECONDS" lines, as seconds after `start`.
std::map<std::string, double> stagesAfter(const std::vector<std::string>& lines, double start) {
    std::map<std::string, double> stages;
    for (const std::string& line : lines) {
        if (!line.starts_with("startup: ")) continue;
        std::istringstream fields(line.substr(9));
        std::string name;
        double seconds = 0.0;
        if (fields >> name >> seconds) stages.emplace(name, seconds - start);
    }
    return stages;
}

void BM_WindowedStartupToHomePresented(benchmark::State& state) {
    bench_support::XvfbServer display;
    if (!display.isRunning()) {
        state.SkipWithError("Xvfb is not installed or did not start (apt-get install xvfb)");
        return;
    }
    const std::string game = desktopGameExecutable();
    // Counter, stage, and the stage it is measured from (none: the spawn).
    struct Split {
        const char* counter;
        std::string stage;
        std::string from;
    };
    const std::vector<Split> splits = {
        {"exec_ms", "main", ""},
        {"sdl_ms", "sdl-started", "main"},
        {"window_gl_ms", "window-and-renderer", "sdl-started"},
        {"first_scene_ms", "launched", "window-and-renderer"},
        {"first_frame_ms", "frame-0", "launched"},
        {"frames_to_home_ms", "home-presented", "frame-0"},
    };
    for (auto _ : state) {
        testsupport::TempFolder store;
        testsupport::GameProcess process(
            game, {},
            {"DISPLAY=" + display.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "TESSAVO_STARTUP_LOG=1",
             "XDG_DATA_HOME=" + store.path().string()});
        const bool home =
            process.readUntil([](const std::string& line) { return line.starts_with("startup: home-presented "); },
                              std::chrono::seconds(60));
        process.stop(SIGTERM, std::chrono::seconds(10));
        auto stages = stagesAfter(process.lines(), monotonicSeconds(process.startedAt()));
        if (!process.started() || !home || !stages.contains("home-presented")) {
            state.SkipWithError(("the game did not present Home (" + game + ")").c_str());
            return;
        }
        state.SetIterationTime(stages["home-presented"]);
        for (const auto& [counter, stage, from] : splits) {
            state.counters[counter] = 1e3 * (stages[stage] - (from.empty() ? 0.0 : stages[from]));
        }
    }
}
BENCHMARK(BM_WindowedStartupToHomePresented)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

} // namespace
