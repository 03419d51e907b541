/*
 * Checks that a file name is the degree, the octave mark, "#" for a sharp and ".mp3", in that
 * order.
 */
#include "data/SoundFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundFileNameTest, APitchNamesItsRecordingByDegreeOctaveMarkAndSharp) {
    // A rest has no file whatever its octave or sharp. Degree 8 still gets a name: naming does not
    // check that a recording exists.
    const struct {
        PianoKeySound pitch;
        const char* file;
    } cases[] = {
        {{1, 0, false}, "1.mp3"},   {{1, 0, true}, "1#.mp3"},  {{5, -1, false}, "5-.mp3"},
        {{2, -2, true}, "2=#.mp3"}, {{6, 1, true}, "6,#.mp3"}, {{7, 2, false}, "7;.mp3"},
        {{8, 0, false}, "8.mp3"},   {{0, 0, false}, ""},       {{0, 1, true}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soundFileName(c.pitch), c.file) << c.pitch.degree << " " << c.pitch.octave << " " << c.pitch.isSharp;
    }
}

} // namespace
