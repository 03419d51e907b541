#pragma once

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace testsupport {

struct CommandResult {
    int status = -1;    // the exit status; -1 when it did not run or was killed
    std::string output; // stdout and stderr together
};

// One argument for /bin/sh, quoted so that it stays one word.
inline std::string shellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a command line of words already quoted with shellQuote.
inline CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int raw = pclose(pipe);
    if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    return result;
}

// True when the program is on PATH.
inline bool haveProgram(const std::string& name) {
    return runCommand("command -v " + shellQuote(name) + " >/dev/null").status == 0;
}

} // namespace testsupport
