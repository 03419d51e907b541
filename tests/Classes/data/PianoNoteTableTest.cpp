/*
 * Checks that the list of piano recordings, the test for whether a pitch is recorded and the
 * naming of sound files agree with each other. The first test builds the expected names from the
 * other two functions, and the rest sample table positions and pitches without a recording.
 */
#include "data/PianoNoteTable.h"

#include "data/SoundFileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(PianoNoteTableTest, TheTableListsExactlyTheRecordedPitchesByTheirFileNames) {
    std::set<std::string> recorded;
    // The loops run past the recorded range on purpose, so pitches such as degree 8 or octave 3
    // are asked about as well.
    for (int degree = -1; degree <= 9; ++degree) {
        for (int octave = -3; octave <= 3; ++octave) {
            for (bool sharp : {false, true}) {
                const PianoKeySound pitch(degree, octave, sharp);
                if (hasPianoRecording(pitch)) recorded.insert(soundFileName(pitch));
            }
        }
    }
    const std::set<std::string> listed(kPianoNoteFiles.begin(), kPianoNoteFiles.end());
    // A name listed twice would shrink the set, which comparing the two sets alone would not show.
    EXPECT_EQ(listed.size(), kPianoNoteCount);
    EXPECT_EQ(recorded, listed);
}

TEST(PianoNoteTableTest, EachDegreeRunsThroughItsOctavesInTableOrder) {
    // Degrees 1 and 2 take ten places each, but degree 3 has no sharps and takes five, 20 to 24,
    // so degree 4 starts at 25.
    const struct {
        std::size_t index;
        const char* file;
    } cases[] = {
        {0, "1-.mp3"},  {6, "1.mp3"},   {9, "1=#.mp3"}, {10, "2-.mp3"}, {20, "3-.mp3"},
        {24, "3=.mp3"}, {25, "4-.mp3"}, {45, "6-.mp3"}, {55, "7-.mp3"}, {59, "7=.mp3"},
    };
    for (const auto& c : cases) EXPECT_EQ(kPianoNoteFiles[c.index], c.file) << c.index;
}

TEST(PianoNoteTableTest, SharpThreesAndSevensAndOddDegreesHaveNoRecording) {
    EXPECT_TRUE(hasPianoRecording(PianoKeySound(4, 1, true)));
    EXPECT_FALSE(hasPianoRecording(PianoKeySound(3, 0, true)));
    EXPECT_FALSE(hasPianoRecording(PianoKeySound(7, -2, true)));
    EXPECT_FALSE(hasPianoRecording(PianoKeySound(0, 0, false)));
    EXPECT_FALSE(hasPianoRecording(PianoKeySound(8, 0, false)));
    EXPECT_FALSE(hasPianoRecording(PianoKeySound(1, 3, false)));
}

} // namespace
