/*
 * Builds a recording's file name from its pitch: degree 5, octave 1, sharp gives "5,#.mp3".
 */
#include "data/SoundFileName.h"

namespace {

const char* octaveMark(int octave) {
    switch (octave) {
    case -2:
        return "=";
    case -1:
        return "-";
    case 1:
        return ",";
    case 2:
        return ";";
    // An octave beyond -2 to 2 also lands here and gets the same name as octave 0.
    default:
        return "";
    }
}

} // namespace

std::string soundFileName(const PianoKeySound& pitch) {
    if (pitch.degree <= 0) return {};
    std::string name = std::to_string(pitch.degree);
    name += octaveMark(pitch.octave);
    if (pitch.isSharp) name += '#';
    name += ".mp3";
    return name;
}
