#pragma once

#include "platform/web/WebLoop.h"

#include <string>

namespace web {

// What the page passes the game from its address: "--autoplay",
// "--play-level L", and for the browser test and measuring "--chart NAME"
// and "--audio-buffer N". A value that does not fit is logged and ignored.
struct WebStartOptions {
    // The browser plays through a script processor, fed on the main thread
    // between frames; smaller buffers crackle when a frame runs long (the
    // README's table).
    static constexpr int kAudioBufferFrames = 2048;

    WebLoop::Options loop;
    int audioBufferFrames = kAudioBufferFrames;
    std::string testChart; // plays as song --play-level, or song 1; empty: none

    static WebStartOptions parse(int argc, char** argv);
};

} // namespace web
