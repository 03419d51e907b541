#pragma once

#include <string_view>

namespace desktop {

// The game reads no typed text, so the X input method SDL opens need not
// parse the locale's table of compose sequences (thousands of lines, about
// 10 ms of the start on the main thread): it is pointed at an empty one.
// An XCOMPOSEFILE already set is kept. Under Wayland it is left alone:
// xkbcommon reads it there, cannot map an empty file and prints an error.
// Call first thing in main, before any thread starts (it changes the environment).
void leaveComposeTableUnread();

// Whether SDL will open its Wayland driver, given SDL_VIDEODRIVER (SDL's
// list of drivers to try, in order) and DISPLAY: its own choice is X first,
// when there is an X display.
bool sdlPicksWayland(std::string_view videoDrivers, std::string_view xDisplay);

} // namespace desktop
