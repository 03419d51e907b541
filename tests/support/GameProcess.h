#pragma once

// The desktop game as its own process, its standard error read line by line:
// for tests and benchmarks of what only a whole process shows (start-up
// stages, a clean exit when the system asks it to end).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

class GameProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts `executable` with `args`, the environment plus `env` ("NAME=value"
    // entries win over inherited ones); standard output is thrown away.
    GameProcess(const std::string& executable, const std::vector<std::string>& args,
                const std::vector<std::string>& env) {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
        std::vector<std::string> argStore{executable};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : argStore) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore = env;
        for (char** entry = environ; *entry; ++entry) {
            const std::string inherited = *entry;
            const std::string name = inherited.substr(0, inherited.find('=') + 1);
            bool overridden = false;
            for (const std::string& given : env) overridden = overridden || given.starts_with(name);
            if (!overridden) envStore.push_back(inherited);
        }
        std::vector<char*> envp;
        for (std::string& entry : envStore) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDERR_FILENO);
        startedAt_ = Clock::now();
        if (posix_spawn(&pid_, executable.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        close(pipeEnds[1]);
        errors_ = pipeEnds[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (errors_ >= 0) close(errors_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    Clock::time_point startedAt() const { return startedAt_; }

    // Reads standard error until a line satisfies `wanted` (true) or the
    // stream ends or `timeout` passes (false). Every line read is kept.
    bool readUntil(const std::function<bool(const std::string&)>& wanted, std::chrono::milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        while (true) {
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                lines_.push_back(pending_.substr(0, end));
                pending_.erase(0, end + 1);
                if (wanted(lines_.back())) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (ended_ || left.count() <= 0) return false;
            pollfd ready{errors_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t got = read(errors_, buffer, sizeof buffer);
            if (got <= 0) {
                ended_ = true;
                return false;
            }
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    const std::vector<std::string>& lines() const { return lines_; }

    // Sends `signal` and waits for the exit; the raw wait status, -1 when it
    // did not end within `timeout` (then it is killed).
    int stop(int signal, std::chrono::milliseconds timeout) {
        if (pid_ <= 0) return -1;
        kill(pid_, signal);
        const Clock::time_point deadline = Clock::now() + timeout;
        int status = 0;
        while (Clock::now() < deadline) {
            // Keeps the pipe drained so a chatty exit cannot block on it; once
            // it is closed the process is ending.
            readUntil([](const std::string&) { return false; }, std::chrono::milliseconds(5));
            if (waitpid(pid_, &status, ended_ ? 0 : WNOHANG) == pid_) {
                exited_ = true;
                return status;
            }
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int errors_ = -1;
    bool exited_ = false;
    bool ended_ = false; // standard error closed
    Clock::time_point startedAt_;
    std::string pending_;
    std::vector<std::string> lines_;
};

} // namespace testsupport
