/*
 * Checks a pitch against the recorded range by rule, without searching the table of file names.
 */
#include "data/PianoNoteTable.h"

bool hasPianoRecording(const PianoKeySound& pitch) {
    if (pitch.degree < 1 || pitch.degree > 7) return false;
    if (pitch.octave < -2 || pitch.octave > 2) return false;
    return !pitch.isSharp || (pitch.degree != 3 && pitch.degree != 7);
}
