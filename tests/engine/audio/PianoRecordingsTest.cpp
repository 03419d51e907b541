/*
 * Decodes the piano recordings through the real mixer backend and checks that each sounds the note
 * its file name stands for. A generated list of degree, octave and sharp supplies the file names,
 * the expected frequencies and the test names. Each decoded clip is averaged to mono, searched for
 * its onset, cut to a block of ringing sound and compared in harmonic energy with the two
 * neighbouring semitones. A separate test compares the folder's contents with the same list.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/base/Log.h"

#include "support/Goertzel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::harmonicEnergy;

// One of the 60 recordings: numbered notation, degree 1..7 = C..B, octave 0
// the octave of middle C (C4).
struct Recording {
    int degree;
    int octave;
    bool sharp;

    // The octave picks the mark, shifted by two to index the array, so it must lie in -2..2.
    // Degree 1, octave -1, sharp gives "1-#.mp3".
    std::string fileName() const {
        static const char* const marks[] = {"=", "-", "", ",", ";"};
        return std::to_string(degree) + marks[octave + 2] + (sharp ? "#" : "") + ".mp3";
    }
    // Goes through the MIDI note number, where 69 is 440 Hz: degree 6 in octave 0 is 60 + 9 = 69.
    double frequency() const {
        static const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
        const int midi = 60 + 12 * octave + semitones[degree - 1] + (sharp ? 1 : 0);
        return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    }
    // Also serves as the test name, where GoogleTest takes letters, digits and underscores, hence
    // "Cs4" and not "C#4".
    std::string noteName() const {
        static const char* const letters = "CDEFGAB";
        return std::string(1, letters[degree - 1]) + (sharp ? "s" : "") + std::to_string(4 + octave);
    }
};

void PrintTo(const Recording& recording, std::ostream* out) { *out << '"' << recording.fileName() << '"'; }

// Degrees 3 and 7 (E and B) have no sharp of their own, which leaves 7 × 5 naturals and 5 × 5
// sharps, 60 in all.
std::vector<Recording> allRecordings() {
    std::vector<Recording> all;
    for (int degree = 1; degree <= 7; ++degree) {
        for (int octave = -2; octave <= 2; ++octave) {
            all.push_back({degree, octave, false});
            if (degree != 3 && degree != 7) all.push_back({degree, octave, true});
        }
    }
    return all;
}

std::filesystem::path pianoFolder() { return std::filesystem::path(TESSAVO_RESOURCES) / "res/pianoEffect"; }

class PianoRecordingsTest : public ::testing::TestWithParam<Recording> {
protected:
    // One backend serves the whole suite. The sink is set first so that messages from opening the
    // backend reach stderr.
    static void SetUpTestSuite() {
        engine::setLogSink([](std::string_view tag, std::string_view text) {
            // A string_view need not end in a null, so the length is passed as the precision,
            // which printf wants as an int.
            std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                         static_cast<int>(text.size()), text.data());
        });
        backend = std::make_unique<engine::MixerAudioBackend>();
    }
    static void TearDownTestSuite() {
        // Released before the sink is reset, so that anything logged while closing still has
        // somewhere to go.
        backend.reset();
        engine::setLogSink({});
    }
    static std::unique_ptr<engine::MixerAudioBackend> backend;
};

std::unique_ptr<engine::MixerAudioBackend> PianoRecordingsTest::backend;

TEST_P(PianoRecordingsTest, DecodesIsAudibleAndSoundsThePitchItsNameSays) {
    const Recording recording = GetParam();
    const std::filesystem::path path = pianoFolder() / recording.fileName();
    ASSERT_TRUE(backend->isOpen());

    const auto pcm = backend->decode(path.string());

    ASSERT_TRUE(pcm.has_value()) << path << " does not decode";
    EXPECT_GE(pcm->seconds(), 0.7) << recording.fileName();
    std::vector<double> mono(pcm->frames());
    for (std::size_t f = 0; f < mono.size(); ++f) {
        for (int c = 0; c < pcm->channels; ++c) mono[f] += pcm->sample(f, c);
        mono[f] /= pcm->channels;
    }
    const auto onset = std::find_if(mono.begin(), mono.end(), [](double s) { return std::fabs(s) > 0.01; });
    ASSERT_NE(onset, mono.end()) << recording.fileName() << " is silent";

    // Past the hammer's thump, up to half a second of the ringing string.
    const int rate = pcm->sampleRate;
    // Skips rate / 50 frames, 20 ms, after the onset; both minimums keep the iterators inside a
    // short clip.
    const auto start = std::min<std::ptrdiff_t>(onset - mono.begin() + rate / 50, std::ssize(mono));
    const auto length = std::min<std::ptrdiff_t>(std::ssize(mono) - start, rate / 2);
    std::vector<double> block(mono.begin() + start, mono.begin() + start + length);
    // Over a quarter of a second must remain, which also keeps the loop over the first tenth
    // within the block.
    ASSERT_GT(block.size(), static_cast<std::size_t>(rate / 4)) << recording.fileName();
    const std::size_t tenth = static_cast<std::size_t>(rate / 10);
    double squares = 0.0;
    for (std::size_t i = 0; i < tenth; ++i) squares += block[i] * block[i];
    EXPECT_GT(std::sqrt(squares / static_cast<double>(tenth)), 0.01)
        << recording.fileName() << " is silent after its onset";
    // Applied after the loudness check, since the window changes the block in place and fades its
    // start.
    testsupport::applyHannWindow(block);

    const double semitone = std::pow(2.0, 1.0 / 12.0);
    const double named = harmonicEnergy(block, recording.frequency(), rate);
    const double below = harmonicEnergy(block, recording.frequency() / semitone, rate);
    const double above = harmonicEnergy(block, recording.frequency() * semitone, rate);
    EXPECT_GT(named, 2.0 * below) << recording.fileName() << ": the semitone below " << recording.noteName()
                                  << " is about as strong";
    EXPECT_GT(named, 2.0 * above) << recording.fileName() << ": the semitone above " << recording.noteName()
                                  << " is about as strong";
}

INSTANTIATE_TEST_SUITE_P(EveryRecording, PianoRecordingsTest, ::testing::ValuesIn(allRecordings()),
                         [](const ::testing::TestParamInfo<Recording>& row) { return row.param.noteName(); });

TEST(PianoRecordingsFolderTest, HoldsExactlyTheSixtyRecordingsByName) {
    std::set<std::string> expected;
    for (const Recording& recording : allRecordings()) expected.insert(recording.fileName());
    std::set<std::string> found;
    std::error_code ec;
    // With the error code, a folder that can't be opened yields no entries instead of throwing,
    // and the comparison below then fails.
    for (const auto& entry : std::filesystem::directory_iterator(pianoFolder(), ec)) {
        if (entry.path().extension() == ".mp3") found.insert(entry.path().filename().string());
    }

    // Sixty distinct names also show that no two recordings map to the same file.
    EXPECT_EQ(expected.size(), 60u);
    EXPECT_EQ(found, expected);
}

} // namespace
