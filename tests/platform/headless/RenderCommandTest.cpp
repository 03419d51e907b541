// A small chart rendered to WAV and listened to: each note starts where the
// trace says it sounded, at the recording's pitch, and nothing clips.
#include "headless/SimCommand.h"

#include "engine/audio/MixerAudioBackend.h"

#include "support/Goertzel.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace {

using json = nlohmann::json;

constexpr int kRate = 44100;
// One game frame spans 44100 / 60 = 735 sample frames, a whole number, so converting a trace frame
// to a WAV position loses nothing.
constexpr std::ptrdiff_t kFramesPerGameFrame = kRate / 60;
constexpr std::ptrdiff_t kBufferFrames = 256;

// Wide leaps between neighbours, so a ringing note never sits near the next one's pitch.
constexpr const char* kChart =
    "[name<Render Check>,interval<100>,speed<1>]\n"
    "1/0|5/0|3,/0|6-/0|2,/0|4#/0|7-/0|1;/0|\n";

// The pitch a recording's name says: degree 1..7 = C..B, "=" "-" "" "," ";"
// the octaves from two below middle C's to two above, "#" a semitone up.
std::optional<double> recordingFrequency(const std::string& file) {
    static const std::regex name(R"(([1-7])([=\-,;]?)(#?)\.mp3)");
    std::smatch m;
    // The whole name must match, with the octave mark before the "#", as in "4,#.mp3". Other files
    // have no pitch to give.
    if (!std::regex_match(file, m, name)) return std::nullopt;
    static const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
    const std::string mark = m[2].str();
    const int octave = mark == "=" ? -2 : mark == "-" ? -1 : mark == "," ? 1 : mark == ";" ? 2 : 0;
    // For "5-.mp3" this is 60 - 12 + 7 = 55. The "#" group takes part in the match even when it is
    // empty, so its length decides whether the semitone is added.
    const int midi = 60 + 12 * octave + semitones[m[1].str()[0] - '1'] + (m[3].matched && m[3].length() ? 1 : 0);
    // Note 69 is the A at 440 Hz and 12 steps double the frequency, so 55 gives about 196 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Wav {
    SDL_AudioSpec audio{};
    std::vector<double> mono;  // left and right averaged, full scale 1
    int peak = 0;              // the largest |sample| of either side
    std::size_t fullScale = 0; // samples at -32768 or 32767
};

// Read back with SDL's own WAV reader, not ours.
std::optional<Wav> readWav(const std::string& path) {
    Wav wav;
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    // On failure SDL keeps the reason, which the calling test prints through SDL_GetError.
    if (SDL_LoadWAV(path.c_str(), &wav.audio, &bytes, &length) == nullptr) return std::nullopt;
    const auto* samples = reinterpret_cast<const Sint16*>(bytes);
    const std::size_t count = length / sizeof(Sint16);
    // Samples are taken in left and right pairs, and a leftover one is ignored. This assumes
    // 16-bit stereo, which the test checks on the returned spec.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        // Dividing by 65536 both averages the two sides and scales 32768 to 1.
        wav.mono.push_back((samples[i] + samples[i + 1]) / 65536.0);
        for (Sint16 s : {samples[i], samples[i + 1]}) {
            // Widened to int first, because 32768, the magnitude of the lowest sample, does not
            // fit in 16 bits.
            wav.peak = std::max(wav.peak, std::abs(static_cast<int>(s)));
            if (s == 32767 || s == -32768) ++wav.fullScale;
        }
    }
    SDL_FreeWAV(bytes);
    return wav;
}

struct Sounded {
    std::string file;
    int frame;
};

class RenderCommandTest : public ::testing::Test {
protected:
    // Only the chart is written here. The WAV and trace are just paths, so a test can tell from
    // the WAV's existence whether the command wrote it.
    void SetUp() override {
        chart_ = folder_.write("render-check.txt", kChart);
        wav_ = folder_.file("render-check.wav");
        trace_ = folder_.file("render-check.jsonl");
    }

    // The error stream belongs to the fixture and gathers text over several calls, while out_
    // holds the latest output alone.
    int render(std::vector<std::string> argv) {
        std::ostringstream out;
        const int status = sim::runSim(argv, out, err_);
        out_ = out.str();
        return status;
    }

    // The song scene's last start (a first song comes after the tutorial) and
    // the sounds from then on, as the trace has them.
    void readTrace(int& gameFrame, std::vector<Sounded>& sounds) const {
        std::ifstream in(trace_);
        std::vector<json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        // Stays -1 if the song scene never started, which the caller checks before using the
        // sounds.
        gameFrame = -1;
        for (const json& line : lines) {
            if (line["ev"] == "scene" && line["scene"] == "Game") gameFrame = line["frame"].get<int>();
        }
        // A second pass is needed because the last start is known only once all lines have been
        // seen. Sounds from before it are left out.
        for (const json& line : lines) {
            if (line["ev"] == "sound" && line["frame"].get<int>() >= gameFrame) {
                sounds.push_back({line["file"].get<std::string>(), line["frame"].get<int>()});
            }
        }
    }

    testsupport::TempFolder folder_;
    std::string chart_, wav_, trace_, out_;
    std::ostringstream err_;
};

// Where in `mix` the recording starts, near `expected`: the lag at which the
// recording's attack matches the mix best.
std::ptrdiff_t bestLag(const std::vector<double>& mix, const std::vector<double>& recording, std::ptrdiff_t expected) {
    // Skips the quiet lead-in of the recording, which would match almost anywhere.
    const auto attack = std::find_if(recording.begin(), recording.end(), [](double s) { return std::fabs(s) > 0.01; }) -
                        recording.begin();
    // Compares at most 2048 samples, about 46 ms, or what is left of a shorter recording.
    const std::ptrdiff_t length = std::min<std::ptrdiff_t>(2048, std::ssize(recording) - attack);
    std::ptrdiff_t best = -1;
    double bestScore = -1.0;
    // Searches 1024 frames to either side, about 1.4 game frames, and stays inside the mix. If no
    // lag fits, the result is -1.
    for (std::ptrdiff_t lag = std::max<std::ptrdiff_t>(0, expected - 4 * kBufferFrames);
         lag <= expected + 4 * kBufferFrames && lag + attack + length <= std::ssize(mix); ++lag) {
        // The tiny starting energy keeps the division below defined where the mix is silent.
        double dot = 0.0, energy = 1e-12;
        for (std::ptrdiff_t i = 0; i < length; ++i) {
            const double m = mix[static_cast<std::size_t>(lag + attack + i)];
            dot += m * recording[static_cast<std::size_t>(attack + i)];
            energy += m * m;
        }
        // Dividing by the mix's own energy stops a loud passage from winning by volume. The
        // recording's energy is the same at every lag, so leaving it out does not change which lag
        // wins.
        const double score = dot / std::sqrt(energy);
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// The frequency within a semitone of `named` where the note is strongest,
// from 1/16 semitone steps over a quarter second of ringing.
double strongestNear(const std::vector<double>& mix, std::ptrdiff_t from, double named) {
    // Takes 11025 frames, or fewer at the end of the mix; from must lie inside the mix.
    std::vector<double> block(mix.begin() + from,
                              mix.begin() + std::min<std::ptrdiff_t>(from + kRate / 4, std::ssize(mix)));
    testsupport::applyHannWindow(block);
    double best = named, bestEnergy = -1.0;
    for (int step = -16; step <= 16; ++step) {
        // Sixteen steps make one semitone, so the 33 trials run from one semitone below the named
        // pitch to one above.
        const double f = named * std::pow(2.0, step / (12.0 * 16.0));
        if (const double e = testsupport::harmonicEnergy(block, f, kRate); e > bestEnergy) {
            bestEnergy = e;
            best = f;
        }
    }
    return best;
}

TEST_F(RenderCommandTest, EachNoteStartsWhereTheTraceSaysAtItsRecordingsPitchAndNothingClips) {
    ASSERT_EQ(render({"render", "--chart", chart_, "--out", wav_, "--trace", trace_, "--seed", "1"}), 0) << err_.str();
    const auto wav = readWav(wav_);
    ASSERT_TRUE(wav) << SDL_GetError();
    EXPECT_EQ(wav->audio.freq, kRate);
    EXPECT_EQ(wav->audio.channels, 2);
    EXPECT_EQ(wav->audio.format, AUDIO_S16LSB);
    // No sample may touch either limit, which is how clipping would show.
    EXPECT_EQ(wav->fullScale, 0u) << "peak " << wav->peak;
    EXPECT_GT(wav->peak, 3000) << "the song is heard";

    int gameFrame = -1;
    std::vector<Sounded> sounds;
    readTrace(gameFrame, sounds);
    ASSERT_GE(gameFrame, 0);
    // The assist parts are all rests, so the eight main cells are the only notes to sound.
    ASSERT_EQ(sounds.size(), 8u) << "one sound per note of the chart";

    engine::MixerAudioBackend decoder;
    ASSERT_TRUE(decoder.isOpen());
    for (const Sounded& sound : sounds) {
        SCOPED_TRACE(sound.file + " on frame " + std::to_string(sound.frame));
        const auto named = recordingFrequency(sound.file);
        ASSERT_TRUE(named);
        const auto pcm = decoder.decode(std::string(TESSAVO_RESOURCES) + "/res/pianoEffect/" + sound.file);
        ASSERT_TRUE(pcm);
        std::vector<double> recording(pcm->frames());
        for (std::size_t f = 0; f < recording.size(); ++f) {
            // Averaged over both sides like the WAV, so that the two signals can be compared.
            recording[f] = (pcm->sample(f, 0) + pcm->sample(f, 1)) / 2.0;
        }
        // The WAV is taken to begin at the song scene's start: a sound 30 game frames later is
        // expected at 30 * 735 = 22050, half a second in.
        const std::ptrdiff_t expected = (sound.frame - gameFrame) * kFramesPerGameFrame;
        const std::ptrdiff_t onset = bestLag(wav->mono, recording, expected);
        // One buffer of 256 frames, under 6 ms, is the allowed error. It is narrower than the
        // search range, so a late note is measured and reported.
        EXPECT_LE(std::abs(onset - expected), kBufferFrames) << "heard at " << onset << ", traced at " << expected;
        // Listens from 882 frames, 20 ms, after the onset, to measure the ringing and not the
        // strike.
        const double heard = strongestNear(wav->mono, onset + kRate / 50, *named);
        // Twelve times log2 of the ratio is the distance in semitones, and it must stay below half
        // of one.
        EXPECT_LT(std::fabs(12.0 * std::log2(heard / *named)), 0.5) << heard << " Hz for " << *named << " Hz";
    }
}

// Resources whose "1…" recordings are bytes that are no sound at all: the
// render says so instead of writing a WAV with those notes silent.
TEST_F(RenderCommandTest, ARecordingThatDoesNotDecodeFailsTheRenderAndWritesNoFile) {
    namespace fs = std::filesystem;
    const fs::path real = fs::path(TESSAVO_RESOURCES) / "res";
    const fs::path root = folder_.path() / "resources";
    // This folder must be a real one, since its files differ from the shipped ones. The other
    // resources can be linked whole.
    fs::create_directories(root / "res" / "pianoEffect");
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() == "pianoEffect") continue;
        fs::create_directory_symlink(entry.path(), root / "res" / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "pianoEffect")) {
        const fs::path copy = root / "res" / "pianoEffect" / entry.path().filename();
        if (entry.path().filename().string().front() == '1') {
            // Written as a new file in the temporary tree. Through a link, the write would
            // overwrite the shipped recording.
            std::ofstream(copy, std::ios::binary) << "not a sound";
        } else {
            fs::create_symlink(entry.path(), copy);
        }
    }
    EXPECT_EQ(render({"render", "--resources", root.string(), "--play-level", "3", "--out", wav_}), 1);
    EXPECT_NE(err_.str().find("could not be decoded"), std::string::npos) << err_.str();
    // The message has to name a recording that failed, and the replaced ones are those whose names
    // begin with 1.
    EXPECT_NE(err_.str().find("/1"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(wav_));
}

// The words WAV and BROKEN in args stand for paths in the fixture's folder, which does not exist
// yet when the rows are built. The test swaps them in.
struct BadRender {
    std::vector<std::string> args;
    int status;
    std::string errorMentions;
};

class RenderCommandErrors : public RenderCommandTest, public ::testing::WithParamInterface<BadRender> {};

TEST_P(RenderCommandErrors, AMistakeIsRefusedWithAReasonAndWritesNoFile) {
    std::vector<std::string> argv = {"render"};
    for (const std::string& a : GetParam().args) {
        argv.push_back(a == "WAV"      ? wav_
                       : a == "BROKEN" ? folder_.write("broken.txt", "[name<x>,interval<0>]1/0|")
                                       : a);
    }
    EXPECT_EQ(render(argv), GetParam().status);
    EXPECT_NE(err_.str().find(GetParam().errorMentions), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(wav_));
}

// Status 2 marks arguments refused outright, and 1 a request that was well formed but failed: an
// unreadable chart, an interval of 0, or too few frames to finish.
INSTANTIATE_TEST_SUITE_P(
    Rows, RenderCommandErrors,
    ::testing::Values(BadRender{{"--play-level", "3"}, 2, "needs --out"},
                      BadRender{{"--out", "WAV"}, 2, "--play-level L or --chart"},
                      BadRender{{"--play-level", "26", "--out", "WAV"}, 2, "from 1 to 25"},
                      BadRender{{"--chart", "/no/such/chart.txt", "--out", "WAV"}, 1, "cannot read"},
                      BadRender{{"--chart", "BROKEN", "--out", "WAV"}, 1, "interval"},
                      BadRender{{"--play-level", "3", "--out", "WAV", "--frames", "100"}, 1, "did not reach"}));

} // namespace
