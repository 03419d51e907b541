#pragma once

#include "SimCommand.h"

namespace sim {

// `render (--play-level L | --chart FILE [--play-level L]) --out FILE.wav
//  [--trace FILE] [--frames N]`: the autoplay bot plays the song headless and
// every sound goes through the game's mixing (voices, stealing, limiter) into
// a 44.1 kHz 16-bit stereo WAV, from the frame the song's scene starts until
// its last sound has rung out.
int runRenderCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace sim
