#pragma once

#include "SimCommand.h"

#include <iosfwd>

namespace sim {

// `screenshot --scene-test NAME --frames N --out FILE.png`: draws one of the
// renderer's test scenes for N frames (default 1) in a hidden 1280 × 720
// window and writes the last frame. Needs a GL context; with no display,
// SDL_VIDEODRIVER=offscreen gives one. 0 written, 1 no GL or unwritable, 2 usage.
int runScreenshotCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace sim
