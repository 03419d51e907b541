#pragma once

#include "data/PianoKeySound.h"

#include <string>

// The recording's name for a pitch: the degree digit, the octave mark ("="
// -2, "-" -1, none for 0, "," +1, ";" +2), "#" when sharp, then ".mp3".
// "" for a rest (degree 0 or below). A pitch without a recording (a sharp 3,
// degree 8) still gets a name by the rule; it just names no file.
std::string soundFileName(const PianoKeySound& pitch);
