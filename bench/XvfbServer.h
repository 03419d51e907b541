#pragma once

// A virtual X display of its own for a benchmark that opens real windows:
// Xvfb on the first free display number, ended with the object.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

class XvfbServer {
public:
    // Xvfb from the PATH; none found or not answering: !isRunning().
    XvfbServer() {
        const std::string server = findInPath("Xvfb");
        if (server.empty()) return;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        // Xvfb writes the display number it took to this descriptor once it accepts clients.
        const std::string fd = std::to_string(pipeEnds[1]);
        std::vector<std::string> args = {server, "-displayfd", fd, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
        if (posix_spawn(&pid_, server.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        close(pipeEnds[1]);
        std::string number;
        pollfd ready{pipeEnds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&ready, 1, 10'000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeEnds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !display_.empty(); }
    // ":N", the value for DISPLAY.
    const std::string& display() const { return display_; }

    static std::string findInPath(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::istringstream folders(path ? path : "/usr/bin:/bin");
        for (std::string folder; std::getline(folders, folder, ':');) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        return "";
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace bench_support
