// Start-up to the home scene's first frame, as a player's process lives it:
// the headless driver is launched, runs the native entry, the loading scene
// with its real asynchronous loads, and stops after the first frame on which
// the home scene runs. Frames are stepped as fast as they compute, not paced
// at 60 per second (the driver only lets the loaders finish before each
// frame), so the figure is the work, not the two-thirds of a second hold.
#include "headless/GameHarness.h"
#include "headless/SimCommand.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Home comes on frame 40; the bound only stops a run that would never get there.
constexpr int kFrameBound = 600;

// $TESSAVO_SIM, or the driver where the build tree puts it beside bench/.
std::string simExecutable() {
    if (const char* given = std::getenv("TESSAVO_SIM")) return given;
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path().parent_path() / "platform" / "headless" / "tessavo-sim").string();
}

// Runs the driver to Home with its output thrown away; its exit status.
int runToHome(const std::string& sim) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {sim, "run", "--until-scene", "Home", "--frames", std::to_string(kFrameBound),
                                     "--resources", TESSAVO_RESOURCES};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, sim.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartupToHomeFromProcessStart(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string sim = simExecutable();
    for (auto _ : state) {
        const auto start = Clock::now();
        const int status = runToHome(sim);
        const auto end = Clock::now();
        if (status != 0) {
            state.SkipWithError(("tessavo-sim did not reach Home (" + sim + ")").c_str());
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
