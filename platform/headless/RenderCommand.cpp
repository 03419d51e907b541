/*
 * Plays one song with the bot and writes its sound to a stereo WAV, with no real audio device
 * involved. runRenderCommand checks the arguments, puts a given chart over the resources, and
 * builds an offline mixer that decodes through SDL_mixer. The harness owns that mixer, while a
 * reference kept here drives it and reads its output. play() alternates mixing and stepping, so
 * the audio position follows the game's frame counter and not the wall clock. The WAV is then cut
 * to begin where the song's scene started.
 */
#include "RenderCommand.h"

#include "AutoplayBot.h"
#include "ChartOverlay.h"
#include "FileArgument.h"
#include "GameHarness.h"

#include "data/MyMusicParse.h"
#include "services/Manager.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sim {
namespace {

// Must stay divisible by 60, because the division below drops any remainder: 44100 gives exactly
// 735, while 22050 would lose half a sample on each game frame and let sound drift from play.
constexpr int kSampleRate = 44100;
constexpr std::size_t kFramesPerGameFrame = kSampleRate / 60; // 735: a game frame is a whole number of samples
constexpr double kLongestRingOut = 10.0;                      // seconds after the results scene appears

struct RenderOptions {
    int level = 0;         // the song, or the slot a --chart plays in (default 1)
    std::string chartFile; // a chart outside the resources
    std::string outFile;
    std::string traceFile;
    int frames = 40000; // gives up when the results scene has not come by then
};

// Accepts only digits that fill the whole text: "12x" stops before the end, an empty text or an
// overflow sets ec, and a negative number is refused by the last test.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& rest, std::ostream& err) {
    RenderOptions o;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        // Each option takes a value, so an argument in last place fails before its name is looked
        // at; hence the message allows for both causes.
        if (i + 1 >= rest.size()) {
            err << "tessavo-sim render: " << a << " needs a value (or is unknown)\n";
            return std::nullopt;
        }
        // Advancing i here consumes the value, so the loop's own step lands on the next option.
        // The value is taken as it is, even when it begins with dashes.
        const std::string& v = rest[++i];
        if (a == "--play-level") {
            auto n = wholeNumber(v);
            if (!n || *n < 1 || *n > 25) {
                err << "tessavo-sim render: --play-level needs a song number from 1 to 25\n";
                return std::nullopt;
            }
            o.level = *n;
        } else if (a == "--chart") {
            o.chartFile = v;
        } else if (a == "--out") {
            o.outFile = v;
        } else if (a == "--trace") {
            o.traceFile = v;
        } else if (a == "--frames") {
            auto n = wholeNumber(v);
            if (!n) {
                err << "tessavo-sim render: --frames needs a whole number\n";
                return std::nullopt;
            }
            o.frames = *n;
        } else {
            err << "tessavo-sim render: unknown option " << a << "\n";
            return std::nullopt;
        }
    }
    if (o.outFile.empty() || (o.level == 0 && o.chartFile.empty())) {
        err << "tessavo-sim render: needs --out FILE.wav and --play-level L or --chart FILE\n";
        return std::nullopt;
    }
    // Level 0 gets past the check above only when a chart was given, so this default applies to
    // charts alone.
    if (o.level == 0) o.level = 1;
    return o;
}

// The chart's text when it parses; none, said on `err`, when it does not:
// the game would play it without events.
std::optional<std::string> readChart(const std::string& file, std::ostream& err) {
    std::ifstream in(resolveFileArgument(file), std::ios::binary);
    if (!in) {
        err << "tessavo-sim render: cannot read " << file << "\n";
        return std::nullopt;
    }
    // Stream buffer iterators copy each byte, including the whitespace that formatted reading
    // would skip.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const MyMusicParse parser(text, MyMusicParse::ParseType::All);
    if (parser.hasError()) {
        err << "tessavo-sim render: " << file << ": " << parser.getError() << " (see chart --lint)\n";
        return std::nullopt;
    }
    return text;
}

// Decodes as the game does: SDL_mixer opened at the output's format, on SDL's
// dummy driver so that a real device cannot change the rate.
std::unique_ptr<engine::MixerAudioBackend> openDecoder(std::ostream& err) {
    // The hint has to be in place before the backend opens audio. Override priority makes it win
    // over the SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    engine::MixerAudioBackend::Options options;
    options.sampleRate = kSampleRate;
    auto decoder = std::make_unique<engine::MixerAudioBackend>(options);
    // The WAV is later written as two channels at kSampleRate with no conversion, so a decoder
    // opened at another format is refused here.
    if (!decoder->isOpen() || decoder->getSampleRate() != kSampleRate || decoder->getOutputChannels() != 2) {
        err << "tessavo-sim render: SDL_mixer does not open at 44.1 kHz stereo; nothing to decode with\n";
        return nullptr;
    }
    return decoder;
}

struct Rendered {
    std::size_t firstFrame = 0; // the sample frame where the song's scene started
    int gameFrame = -1;         // the game frame it started on
    bool finished = false;      // the results scene came
};

// Steps the game with the bot playing, mixing up to each frame before it runs,
// then lets the last sounds ring out.
Rendered play(GameHarness& harness, engine::OfflineAudioBackend& audio, const RenderOptions& o) {
    Rendered r;
    AutoplayBot bot;
    bool songChosen = false;
    harness.launch();
    std::string scene = harness.runningSceneName();
    while (harness.frame() < o.frames) {
        // The flag keeps a later return to Home from starting the song again.
        if (!songChosen && scene == "Home") {
            songChosen = true;
            Manager::goGameScene(o.level);
        }
        bot.beforeFrame(harness);
        // Mixing up to the frame's start before running it places the sounds this frame asks for
        // at its own position: frame 120 begins at sample frame 120 * 735 = 88200.
        audio.mixUntil(static_cast<std::size_t>(harness.frame()) * kFramesPerGameFrame);
        harness.step();
        const std::string now = harness.runningSceneName();
        // The last entry counts: the tutorial comes between a first song's two.
        if (now == "Game" && scene != "Game") {
            // step() has already moved the counter on, so the frame that brought the scene is one
            // less: a counter of 601 gives game frame 600 and sample frame 441000.
            r.gameFrame = harness.frame() - 1;
            r.firstFrame = static_cast<std::size_t>(r.gameFrame) * kFramesPerGameFrame;
        }
        scene = now;
        if (scene == "End") {
            r.finished = true;
            break;
        }
    }
    // The loop mixes only to the start of each frame, so the span of the last frame run is still
    // due.
    audio.mixUntil(static_cast<std::size_t>(harness.frame()) * kFramesPerGameFrame);
    const auto ringOutEnd = audio.getMixedFrames() + static_cast<std::size_t>(kLongestRingOut * kSampleRate);
    // The limit is 10 * 44100 = 441000 sample frames past this point, which ends the wait even if
    // a voice loops forever. Asking for one more sample frame at a time rechecks the voices often,
    // so the tail ends close to the last sound.
    while (audio.isAnyVoicePlaying() && audio.getMixedFrames() < ringOutEnd) {
        audio.mixUntil(audio.getMixedFrames() + 1);
    }
    return r;
}

} // namespace

// Returns 2 for bad arguments or a trace file that cannot be opened, 1 when the chart, decoder,
// run or WAV fails, and 0 once the WAV is written.
int runRenderCommand(const Args& args, std::ostream& out, std::ostream& err) {
    auto options = parseRenderOptions(args.rest, err);
    if (!options) return 2;
    CommonOptions common = args.common;
    // Declared at function scope, ahead of the harness, so that it outlives the harness, which
    // uses its folder as the resource root.
    std::unique_ptr<ChartOverlay> overlay;
    if (!options->chartFile.empty()) {
        auto text = readChart(options->chartFile, err);
        if (!text) return 1;
        overlay =
            std::make_unique<ChartOverlay>(engine::FileUtils::getInstance().getResourceRoot(), options->level, *text);
        if (!overlay->ok()) {
            err << "tessavo-sim render: " << overlay->error() << "\n";
            return 1;
        }
        common.resources = overlay->root();
    }
    auto decoder = openDecoder(err);
    if (!decoder) return 1;
    // A recording that does not decode would leave a silent gap in the WAV.
    std::vector<std::string> undecoded;
    auto mixer = std::make_unique<engine::OfflineAudioBackend>(
        engine::OfflineAudioBackend::Options{}, [&decoder, &undecoded](const std::string& path) {
            // The callback holds the decoder and the list by reference. Both are declared before
            // the harness that comes to own the mixer, so they are destroyed after it.
            auto pcm = decoder->decode(path);
            if (!pcm) undecoded.push_back(path);
            return pcm;
        });
    // Taken before the move: moving the unique_ptr leaves the object where it is, so the reference
    // stays valid while the harness lives. harness.audio() cannot be used with this constructor.
    engine::OfflineAudioBackend& audio = *mixer;

    const auto started = std::chrono::steady_clock::now();
    GameHarness harness(common, std::move(mixer));
    std::ofstream trace;
    if (!options->traceFile.empty()) {
        trace.open(options->traceFile);
        if (!trace) {
            err << "tessavo-sim render: cannot write " << options->traceFile << "\n";
            return 2;
        }
        // Entries traced during construction are passed to the listener at once, so the file holds
        // them although it is attached afterwards.
        harness.setTraceListener([&trace](const nlohmann::ordered_json& line) { trace << line.dump() << '\n'; });
    }
    const Rendered r = play(harness, audio, *options);
    // Reaching the results is not enough: without an entry into the Game scene, gameFrame is still
    // -1 and there is no point to cut from.
    if (!r.finished || r.gameFrame < 0) {
        err << "tessavo-sim render: the song did not reach its results in " << options->frames << " frames\n";
        return 1;
    }
    // The mixer's callback fills this list during the run, so it can be judged only after play()
    // returns.
    if (!undecoded.empty()) {
        err << "tessavo-sim render: " << undecoded.size() << " recording(s) could not be decoded, the first "
            << undecoded.front() << "; no WAV written\n";
        return 1;
    }
    const std::vector<float>& mix = audio.getOutput();
    const std::size_t frames = audio.getMixedFrames() - r.firstFrame;
    // Samples are interleaved left and right, so a sample frame is two floats: a start at 441000
    // is element 882000. The length, by contrast, is passed in sample frames.
    if (!engine::writeWavFile(options->outFile, mix.data() + r.firstFrame * 2, frames, 2, kSampleRate)) {
        err << "tessavo-sim render: cannot write " << options->outFile << "\n";
        return 1;
    }
    const double seconds = static_cast<double>(frames) / kSampleRate;
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The sound count covers the whole run, including scenes before the song that the WAV leaves
    // out. The speed is audio length over elapsed time, so 120 s made in 4 s prints 30x.
    out << "rendered song " << options->level << " \"" << Manager::getMusicBasic(options->level).musicName
        << "\" from frame " << r.gameFrame << ": " << seconds << " s of audio in " << took << " s ("
        << (took > 0 ? seconds / took : 0.0) << "x real time), " << harness.traced("sound").size() << " sounds, to "
        << options->outFile << "\n";
    return 0;
}

} // namespace sim
