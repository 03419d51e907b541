// A whole song rendered to WAV, in process: the bot's play, the offline mix
// through the game's voices and limiter, and the file. The counter says how
// many seconds of audio come out per second of rendering.
#include "headless/SimCommand.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

void BM_RenderSongToWav(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string level = std::to_string(state.range(0));
    const std::string out = (std::filesystem::temp_directory_path() / ("tessavo-bench-" + level + ".wav")).string();
    double audioSeconds = 0.0, renderSeconds = 0.0;
    for (auto _ : state) {
        std::ostringstream log, err;
        const auto start = Clock::now();
        const int status = sim::runSim(
            {"render", "--play-level", level, "--out", out, "--seed", "1", "--resources", TESSAVO_RESOURCES}, log, err);
        const auto end = Clock::now();
        if (status != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        renderSeconds += std::chrono::duration<double>(end - start).count();
        // 44-byte header, then 4 bytes per stereo 16-bit frame.
        audioSeconds += static_cast<double>(std::filesystem::file_size(out) - 44) / 4.0 / 44100.0;
    }
    std::filesystem::remove(out);
    state.counters["audio_s"] = audioSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = audioSeconds / renderSeconds;
}
// Twinkle, Twinkle (193 sounds) and In the Hall of the Mountain King (939).
BENCHMARK(BM_RenderSongToWav)->Arg(3)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
