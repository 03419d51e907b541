#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one debug line. Desktop builds print "[tag] text" to standard error.
// Safe from any thread: lines never interleave and the sink is called under a
// lock, one line at a time.
void log(std::string_view tag, std::string_view text);

using LogSink = std::function<void(std::string_view tag, std::string_view text)>;

// Replaces where lines go (tests capture them, the headless driver traces
// them). An empty sink restores the default.
void setLogSink(LogSink sink);

// Logs a line only the first time `key` is seen in this process, so a missing
// resource that is asked for every frame shows up once.
void logOnce(std::string_view tag, const std::string& key, std::string_view text);
void resetLogOnce();

} // namespace engine
