#pragma once

namespace desktop {

// How many intervals the frames may fall behind and still catch up: a first
// frame compiling the driver's shaders, or a texture upload, takes two or
// three intervals, and restarting the cadence after it would add that wait
// to every count of frames that follows.
constexpr int kCatchUpIntervals = 3;

// When the frame after one due at `due` is due, given that it ran until
// `now`. Frames keep their cadence: a frame that overran starts the next one
// at once, so a slow frame costs no time over a count of frames; more than
// kCatchUpIntervals behind (a stall, not a slow frame), the schedule restarts
// from now rather than running a long burst of frames to catch up.
double nextFrameDue(double due, double interval, double now);

} // namespace desktop
