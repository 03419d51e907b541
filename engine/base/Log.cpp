/*
 * Sends each line to the installed sink, or to the platform's default output when there is none.
 * One lock guards the sink, the set of seen keys and the writing itself, and it stays held while a
 * sink runs, so a slow sink holds up other logging threads.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

// Lines may come from any thread. Recursive, so a sink may itself log.
struct LogState {
    std::recursive_mutex mutex;
    LogSink sink;
    std::set<std::string, std::less<>> seen;
};

LogState& state() {
    static LogState s;
    return s;
}

void writeDefault(std::string_view tag, std::string_view text) {
#ifdef __ANDROID__
    // The Android call needs null-terminated strings, which a view does not promise.
    std::string t(tag), x(text);
    __android_log_print(ANDROID_LOG_DEBUG, t.c_str(), "%s", x.c_str());
#else
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
                 text.data());
#endif
}

} // namespace

void log(std::string_view tag, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(tag, text);
    } else {
        writeDefault(tag, text);
    }
}

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void logOnce(std::string_view tag, const std::string& key, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The key alone decides, whatever the tag or text. log() takes the same lock again, which the
    // recursive mutex allows.
    if (s.seen.insert(key).second) log(tag, text);
}

void resetLogOnce() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.seen.clear();
}

} // namespace engine
