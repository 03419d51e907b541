#pragma once

namespace desktop {

// The game reads no typed text, so the X input method SDL opens need not
// parse the locale's table of compose sequences (thousands of lines, about
// 10 ms of the start on the main thread): it is pointed at an empty one.
// An XCOMPOSEFILE already set is kept. Call first thing in main, before any
// thread starts (it changes the environment).
void leaveComposeTableUnread();

} // namespace desktop
