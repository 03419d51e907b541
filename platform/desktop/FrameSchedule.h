#pragma once

namespace desktop {

// When the frame after one due at `due` is due, given that it ran until
// `now`. Frames keep their cadence: a frame that overran starts the next one
// at once, so a slow frame (a texture upload, a busy machine) costs no time
// over a count of frames; more than a whole interval behind, the schedule
// restarts from now rather than running a burst of frames to catch up.
double nextFrameDue(double due, double interval, double now);

} // namespace desktop
