// A whole song headless from process start, as a multiple of real time: the
// driver is launched, loads, goes Home, plays song L with the autoplay bot and
// stops once the results scene runs; real time is the frames it went through
// at 60 a second. TESSAVO_SIM_BASELINE=<another build's tessavo-sim> runs that
// one in turns with this build's, the same song each time: on a shared machine
// the ratio of the two is the figure to trust.
#include "SimProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> songRun(int level) {
    return {"run",      "--play-level", std::to_string(level), "--autoplay", "--until-scene", "End", "--seed", "1",
            "--frames", "20000"};
}

// From the run's "ran N frames (...)" line; 0 when there is none.
int framesRan(const std::string& outputFile) {
    std::ifstream in(outputFile);
    std::string word;
    while (in >> word) {
        if (word != "ran") continue;
        int frames = 0;
        if (in >> frames) return frames;
    }
    return 0;
}

double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void BM_WholeSongHeadlessFromProcessStart(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const int level = static_cast<int>(state.range(0));
    const std::string output =
        (std::filesystem::temp_directory_path() / ("tessavo-bench-song-" + std::to_string(getpid()) + ".txt"))
            .string();
    const char* baseline = std::getenv("TESSAVO_SIM_BASELINE");
    // Which build goes first alternates from one repetition to the next.
    static int turn = 0;
    for (auto _ : state) {
        bench_support::SimRun old;
        const bool oldFirst = baseline && (turn++ % 2 == 0);
        if (oldFirst) old = bench_support::runSimBinary(baseline, songRun(level));
        const bench_support::SimRun run =
            bench_support::runSimBinary(bench_support::simExecutable(), songRun(level), output);
        if (baseline && !oldFirst) old = bench_support::runSimBinary(baseline, songRun(level));
        const double playSeconds = framesRan(output) / 60.0;
        if (run.status != 0 || playSeconds <= 0.0) {
            state.SkipWithError(("song " + std::to_string(level) + " did not reach End").c_str());
            break;
        }
        if (baseline && old.status != 0) {
            state.SkipWithError(("the baseline did not reach End in song " + std::to_string(level)).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        state.counters["play_s"] = playSeconds;
        state.counters["x_real_time"] = playSeconds / run.seconds;
        state.counters["cpu_ms"] = run.cpuSeconds * 1e3;
        if (baseline) {
            state.counters["old_x_real_time"] = playSeconds / old.seconds;
            state.counters["speed_up"] = old.seconds / run.seconds;
        }
    }
    std::filesystem::remove(output);
}
BENCHMARK(BM_WholeSongHeadlessFromProcessStart)
    ->DenseRange(1, 25)
    ->ArgName("song")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest)
    ->ReportAggregatesOnly(true);

} // namespace
