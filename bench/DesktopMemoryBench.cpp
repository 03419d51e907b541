// The windowed game's resident memory at Home, and where it goes: the GL
// driver's own files (Mesa's software rasteriser and LLVM, mapped from disk),
// anonymous memory (our heap and the driver's, where llvmpipe keeps the
// textures), the other libraries. And, in process, the bytes the sounds are
// kept in once the 60 piano recordings are decoded.
#include "engine/audio/MixerAudioBackend.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string desktopExecutable() {
    if (const char* given = std::getenv("TESSAVO_DESKTOP")) return given;
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path().parent_path() / "platform" / "desktop" / "tessavo").string();
}

struct Breakdown {
    double peakMiB = 0; // VmHWM: the most the process held so far
    double residentMiB = 0;
    double glDriverFilesMiB = 0; // libLLVM, the DRI driver, libgallium
    double anonymousMiB = 0;     // heap, thread arenas, the driver's textures
    double otherFilesMiB = 0;
};

bool isGlDriverFile(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.starts_with("libLLVM") || name.find("_dri.so") != std::string::npos || name.starts_with("libgallium");
}

// Rss of every mapping of /proc/PID/smaps, by kind.
Breakdown breakdownOf(pid_t pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    Breakdown b;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) b.peakMiB = std::stod(line.substr(6)) / 1024.0;
    }
    std::string mapping;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode;
            fields >> range >> perms >> offset >> device >> inode;
            mapping.clear(); // an anonymous mapping has no name, and getline then leaves it as it was
            std::getline(fields >> std::ws, mapping);
            continue;
        }
        if (!line.starts_with("Rss:")) continue;
        const double mib = std::stod(line.substr(4)) / 1024.0;
        b.residentMiB += mib;
        if (mapping.empty() || mapping.front() == '[') {
            b.anonymousMiB += mib;
        } else if (isGlDriverFile(mapping)) {
            b.glDriverFilesMiB += mib;
        } else {
            b.otherFilesMiB += mib;
        }
    }
    return b;
}

// The game in its window (SDL_VIDEODRIVER as set, the off-screen driver when
// unset), measured 10 s after start, long after Home's first frame even on a
// loaded machine.
void BM_DesktopGameResidentMemoryAtHome(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "offscreen", 1);
    const auto store = std::filesystem::temp_directory_path() / ("tessavo-bench-store-" + std::to_string(getpid()));
    setenv("XDG_DATA_HOME", store.c_str(), 1); // a player's progress stays untouched
    const std::string game = desktopExecutable();
    for (auto _ : state) {
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string arg0 = game;
        char* argv[] = {arg0.data(), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, game.c_str(), &files, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            state.SkipWithError(("cannot start " + game).c_str());
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const Breakdown b = breakdownOf(child);
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        if (b.residentMiB == 0) {
            state.SkipWithError("the game ended before it was measured");
            break;
        }
        state.counters["peak_MiB"] = b.peakMiB;
        state.counters["resident_MiB"] = b.residentMiB;
        state.counters["gl_driver_files_MiB"] = b.glDriverFilesMiB;
        state.counters["anonymous_MiB"] = b.anonymousMiB;
        state.counters["other_files_MiB"] = b.otherFilesMiB;
    }
    std::filesystem::remove_all(store);
}
BENCHMARK(BM_DesktopGameResidentMemoryAtHome)->Unit(benchmark::kSecond)->Iterations(1);

// The 60 recordings decoded as the game keeps them, beside what the device's
// float stereo would take.
void BM_KeptPianoRecordings(benchmark::State& state) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const std::filesystem::path folder = std::filesystem::path(TESSAVO_RESOURCES) / "res" / "pianoEffect";
    for (auto _ : state) {
        engine::MixerAudioBackend backend;
        double kept = 0;
        double asFloatStereo = 0;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const auto pcm = backend.decode(entry.path().string());
            if (!pcm) continue;
            ++files;
            kept += static_cast<double>(pcm->bytes());
            asFloatStereo += static_cast<double>(pcm->frames() * 2 * sizeof(float));
        }
        state.counters["files"] = files;
        state.counters["kept_MiB"] = kept / (1 << 20);
        state.counters["as_float_stereo_MiB"] = asFloatStereo / (1 << 20);
    }
}
BENCHMARK(BM_KeptPianoRecordings)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
