#pragma once

#include "data/PianoKeySound.h"

#include <array>
#include <string_view>

inline constexpr std::size_t kPianoNoteCount = 60;

// The piano recordings in "res/pianoEffect", by degree, each degree's octaves
// in the order -1, +1, +2, 0, -2, each pitch before its sharp. Degrees 3 and
// 7 have no sharp.
inline constexpr std::array<std::string_view, kPianoNoteCount> kPianoNoteFiles = {
    "1-.mp3",  "1-#.mp3", "1,.mp3", "1,#.mp3", "1;.mp3",  "1;#.mp3", "1.mp3",   "1#.mp3", "1=.mp3",  "1=#.mp3",
    "2-.mp3",  "2-#.mp3", "2,.mp3", "2,#.mp3", "2;.mp3",  "2;#.mp3", "2.mp3",   "2#.mp3", "2=.mp3",  "2=#.mp3",
    "3-.mp3",  "3,.mp3",  "3;.mp3", "3.mp3",   "3=.mp3",  "4-.mp3",  "4-#.mp3", "4,.mp3", "4,#.mp3", "4;.mp3",
    "4;#.mp3", "4.mp3",   "4#.mp3", "4=.mp3",  "4=#.mp3", "5-.mp3",  "5-#.mp3", "5,.mp3", "5,#.mp3", "5;.mp3",
    "5;#.mp3", "5.mp3",   "5#.mp3", "5=.mp3",  "5=#.mp3", "6-.mp3",  "6-#.mp3", "6,.mp3", "6,#.mp3", "6;.mp3",
    "6;#.mp3", "6.mp3",   "6#.mp3", "6=.mp3",  "6=#.mp3", "7-.mp3",  "7,.mp3",  "7;.mp3", "7.mp3",   "7=.mp3",
};

// True when the pitch is one of the 60 recorded: degree 1 to 7, octave -2 to
// +2, sharp only for degrees 1, 2, 4, 5 and 6.
bool hasPianoRecording(const PianoKeySound& pitch);
