#pragma once

#include "platform/web/WebLoop.h"

#include <string>

namespace web {

// What the page passes the game from its address: "--autoplay",
// "--play-level L", and for the browser test "--chart NAME". A value that
// does not fit is logged and ignored.
struct WebStartOptions {
    WebLoop::Options loop;
    std::string testChart; // plays as song --play-level, or song 1; empty: none

    static WebStartOptions parse(int argc, char** argv);
};

} // namespace web
