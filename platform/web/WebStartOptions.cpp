/*
 * Reads the start arguments from the defaults onwards and overwrites a number only when its new
 * value passes the check, so the last accepted one wins. An option with a value also consumes the
 * argument after it. If it stands last it matches no branch and is skipped without a log line, as
 * an unknown option is.
 */
#include "platform/web/WebStartOptions.h"

#include "engine/base/CharConv.h"
#include "engine/base/Log.h"

#include <string_view>

namespace web {
namespace {

// The number has to fill the whole text: "12x" stops at the x, so end falls short and the result
// is false. Use value only after true.
bool parseWhole(std::string_view text, int& value) {
    auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// What a script processor accepts.
bool isScriptProcessorSize(int frames) { return frames >= 256 && frames <= 16384 && (frames & (frames - 1)) == 0; }

} // namespace

WebStartOptions WebStartOptions::parse(int argc, char** argv) {
    WebStartOptions start;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--autoplay") {
            start.loop.autoplay = true;
        } else if (arg == "--play-level" && i + 1 < argc) {
            const std::string_view number = argv[++i];
            int level = 0;
            if (parseWhole(number, level) && level >= 1 && level <= 25) {
                start.loop.playLevel = level;
            } else {
                engine::log("web", "ignoring --play-level " + std::string(number) + ": songs are 1 to 25");
            }
        } else if (arg == "--chart" && i + 1 < argc) {
            // The name is kept as given; playTestChartAs refuses an unsuitable one later.
            start.testChart = argv[++i];
        } else if (arg == "--audio-buffer" && i + 1 < argc) {
            const std::string_view number = argv[++i];
            int frames = 0;
            // 2048 & 2047 is 0, so 2048 passes; 3000 & 2999 is 2992, so 3000 is ignored and the
            // earlier size stays.
            if (parseWhole(number, frames) && isScriptProcessorSize(frames)) {
                start.audioBufferFrames = frames;
            } else {
                engine::log("web", "ignoring --audio-buffer " + std::string(number) +
                                       ": a power of two from 256 to 16384 frames");
            }
        }
    }
    return start;
}

} // namespace web
