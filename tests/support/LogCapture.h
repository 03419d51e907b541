#pragma once

#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

// Collects the engine's log lines as "[tag] text" while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](std::string_view tag, std::string_view text) {
            lines.push_back("[" + std::string(tag) + "] " + std::string(text));
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A line holding every one of the pieces.
    bool has(std::initializer_list<std::string> pieces) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::all_of(pieces.begin(), pieces.end(),
                               [&](const std::string& p) { return line.find(p) != std::string::npos; });
        });
    }

    std::vector<std::string> lines;
};

} // namespace testing_support
