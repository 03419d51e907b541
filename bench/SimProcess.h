#pragma once

// Runs the headless driver as its own process, as a player's game lives:
// for figures that include process start or that read a process's peak memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

// $TESSAVO_SIM, or the driver where the build tree puts it beside bench/.
inline std::string simExecutable() {
    if (const char* given = std::getenv("TESSAVO_SIM")) return given;
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path().parent_path() / "platform" / "headless" / "tessavo-sim").string();
}

struct SimRun {
    int status = -1;      // exit status; -1 when it did not start or did not exit
    double peakMiB = 0.0; // peak resident memory of the child
    double seconds = 0.0; // wall time from the spawn to the child's exit
    double cpuSeconds = 0.0; // the child's user and system time, all its threads
};

// Runs `SIM ARGS... --resources <source tree's>`, its standard output to
// `outputFile` (thrown away by default), its errors thrown away.
inline SimRun runSimBinary(const std::string& sim, std::vector<std::string> args,
                           const std::string& outputFile = "/dev/null") {
    args.insert(args.begin(), sim);
    args.push_back("--resources");
    args.push_back(TESSAVO_RESOURCES);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, sim.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    SimRun run;
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // KiB on Linux
    auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    run.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    return run;
}

// The same with this build's driver.
inline SimRun runSim(std::vector<std::string> args) { return runSimBinary(simExecutable(), std::move(args)); }

} // namespace bench_support
