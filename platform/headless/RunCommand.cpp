/*
 * Runs the whole game for a limited number of frames, fed by an input script, the bot or nothing,
 * and prints what happened. The options decide the set-up: a hidden window for screenshots or
 * textures known by size only, and a full trace or bare counts. All of that, and the queued input,
 * is in place before the launch, so it holds from the first frame. The loop then steps until the
 * frame limit or the wanted scene. The status is 0 for a completed run, 1 for a missing GL
 * context, an unwritten screenshot or a scene not reached, and 2 for bad options or an input or
 * trace file that cannot be opened.
 */
#include "RunCommand.h"

#include "AutoplayBot.h"
#include "FileArgument.h"
#include "GameHarness.h"
#include "InputScript.h"

#include "data/ResultRules.h"
#include "services/Manager.h"

#include "platform/desktop/RenderSession.h"

#include "engine/base/JsonText.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/PngFile.h"
#include "engine/renderer/TextureCache.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace sim {
namespace {

struct RunOptions {
    // Ten seconds of play at 60 frames a second.
    int frames = 600;
    std::string untilScene;
    std::string inputFile;
    std::string traceFile;
    // Frame number and file name; one frame may be listed several times with different files.
    std::vector<std::pair<int, std::string>> screenshots;
    bool autoplay = false;
    int playLevel = 0; // from Home straight into this song; 0: stay with the player's input
};

// Accepts a text only if all of it is one number from 0 up. from_chars stops at the first
// character that does not fit, so the test on `end` turns away "12x"; an empty text or a number
// too large for an int sets `ec`.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// Only --autoplay stands alone; every other option takes the next argument as its value. An
// unknown word at the very end therefore gets the "needs a value" message, which is why that
// message also says "or is unknown". A repeated option replaces the earlier value, except
// --screenshot-at, which adds to the list.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& rest, std::ostream& err) {
    RunOptions o;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--autoplay") {
            o.autoplay = true;
            continue;
        }
        if (i + 1 >= rest.size()) {
            err << "tessavo-sim run: " << a << " needs a value (or is unknown)\n";
            return std::nullopt;
        }
        // Taken before the option is recognised and whatever it looks like: `--trace --autoplay`
        // names a trace file "--autoplay" and leaves the bot off.
        const std::string& v = rest[++i];
        if (a == "--frames") {
            auto n = wholeNumber(v);
            if (!n) {
                err << "tessavo-sim run: --frames needs a whole number\n";
                return std::nullopt;
            }
            o.frames = *n;
        } else if (a == "--until-scene") {
            o.untilScene = v;
        } else if (a == "--play-level") {
            auto n = wholeNumber(v);
            if (!n || *n < 1 || *n > 25) {
                err << "tessavo-sim run: --play-level needs a song number from 1 to 25\n";
                return std::nullopt;
            }
            o.playLevel = *n;
        } else if (a == "--input") {
            o.inputFile = v;
        } else if (a == "--trace") {
            o.traceFile = v;
        } else if (a == "--screenshot-at") {
            // Splits at the first colon only, so the file name may hold more of them:
            // "120:C:/a.png" gives frame 120 and "C:/a.png". Without a colon `n` is empty, and the
            // test below stops before it computes with `colon`.
            auto colon = v.find(':');
            auto n = colon == std::string::npos ? std::nullopt : wholeNumber(v.substr(0, colon));
            if (!n || colon + 1 >= v.size()) {
                err << "tessavo-sim run: --screenshot-at needs FRAME:FILE.png\n";
                return std::nullopt;
            }
            o.screenshots.emplace_back(*n, v.substr(colon + 1));
        } else {
            err << "tessavo-sim run: unknown option " << a << "\n";
            return std::nullopt;
        }
    }
    return o;
}

// No input file counts as success. The script is parsed as a whole before anything is queued, so
// one with an error adds no events at all.
bool loadInput(const RunOptions& o, GameHarness& harness, std::ostream& err) {
    if (o.inputFile.empty()) return true;
    const std::string path = resolveFileArgument(o.inputFile);
    std::error_code ec;
    std::ifstream in(path);
    // On some systems a folder can be opened as a stream, so the file type is tested separately.
    // The error-code overload keeps a missing path from throwing.
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        err << "tessavo-sim run: cannot read " << o.inputFile
            << (std::filesystem::is_directory(path, ec) ? ": it is a folder" : "") << "\n";
        return false;
    }
    std::string error;
    auto events = parseInputScript(in, error);
    if (!events) {
        err << "tessavo-sim run: " << o.inputFile << ": " << error << "\n";
        return false;
    }
    for (const InputEvent& e : *events) harness.queue(e);
    return true;
}

// A hidden window that draws what the game shows; the game takes it as its view.
std::unique_ptr<desktop::RenderSession> openScreenshotSession(std::ostream& err) {
    auto session = desktop::RenderSession::openHidden("tessavo-sim run");
    if (!session)
        err << "tessavo-sim run: no GL context for screenshots (without a display, set SDL_VIDEODRIVER=offscreen)\n";
    return session;
}

// Steps one frame, capturing it as each screenshot that names it.
bool stepWithScreenshots(GameHarness& harness, desktop::RenderSession& session,
                         const std::vector<std::pair<int, std::string>>& screenshots, std::ostream& out,
                         std::ostream& err) {
    std::vector<std::uint8_t> pixels;
    std::vector<std::string> files;
    for (const auto& [frame, file] : screenshots) {
        // Compared before the step, because the step moves the frame count on.
        if (frame == harness.frame()) files.push_back(file);
    }
    // The capture has to be requested before the step that draws the frame. One capture serves all
    // the files that name this frame.
    if (!files.empty()) session.getRenderer().captureNextFrame(&pixels);
    harness.step();
    for (const std::string& file : files) {
        int width = session.getRenderer().getViewportWidth();
        int height = session.getRenderer().getViewportHeight();
        if (!engine::writePngFile(file, width, height, pixels)) {
            err << "tessavo-sim run: cannot write " << file << "\n";
            return false;
        }
        // The count has already moved on, so one less is the frame that was asked for.
        out << "frame " << harness.frame() - 1 << ": screenshot " << file << "\n";
    }
    return true;
}

// The song's outcome as the results scene will grade it.
void printResult(std::ostream& out) {
    const EndData& end = Manager::getEndData();
    // With level 0 there is no song to name, so the line is left out before the division and the
    // music lookup.
    if (end.level == 0) return;
    float ratio = static_cast<float>(end.score) / static_cast<float>(end.fullScore);
    // Indexed by the number of the grade, so the order must follow the values that gradeFor
    // returns.
    const char* grades[] = {"none", "D", "C", "B", "A", "S"};
    out << "result: song " << end.level << " \"" << Manager::getMusicBasic(end.level).musicName << "\": score "
        << end.score << " of " << end.fullScore << ", grade " << grades[static_cast<int>(ResultRules::gradeFor(ratio))]
        << ", highest combo " << end.highestCombo << "; perfect " << end.perfectNum << ", good " << end.goodNum
        << ", bad " << end.badNum << ", miss " << end.missNum << "\n";
}

// What a person running the game headless wants to know it did.
void printSummary(const GameHarness& harness, std::ostream& out) {
    // Reads the recorded "scene" lines, so these must be kept even when the run writes no trace
    // file.
    for (const nlohmann::ordered_json& scene : harness.traced("scene")) {
        out << "frame " << scene["frame"].get<int>() << ": scene " << scene["scene"].get<std::string>() << "\n";
    }
    out << "ran " << harness.frame() << " frames (" << harness.frame() / 60.0 << " s of play time); "
        << harness.tracedCount("sound") << " sounds, " << harness.tracedCount("preload") << " preloads, "
        << harness.tracedCount("bridge") << " calls to the Java side, " << harness.tracedCount("store")
        << " store writes; running scene: " << harness.runningSceneName() << "\n";
    printResult(out);
}

// Runs the game in `harness` as the options say; the exit status.
int runGame(GameHarness& harness, const RunOptions& options, std::ostream& out, std::ostream& err) {
    // Stays null when no screenshots were asked for; the loop below uses that to choose how to
    // step.
    std::unique_ptr<desktop::RenderSession> session;
    if (!options.screenshots.empty()) {
        session = openScreenshotSession(err);
        if (!session) return 1;
    } else {
        // Nothing will be drawn: the sheets' sizes are all the run needs.
        engine::TextureCache::getInstance().setSizesOnly(true);
    }
    // The shipped resources stay as they are for the length of a run.
    engine::FileUtils::getInstance().setFoldersFixed(true);
    std::ofstream trace;
    if (options.traceFile.empty()) {
        // Only the summary's scenes and counts will be read.
        harness.leavePlayUntraced();
        harness.countSoundsOnly();
    } else {
        trace.open(options.traceFile);
        if (!trace) {
            err << "tessavo-sim run: cannot write " << options.traceFile << "\n";
            return 2;
        }
        // Writes one JSON object per line as the events come in. Set before the launch, so that
        // events from the launch can be traced too.
        harness.setTraceListener(
            [&trace](const nlohmann::ordered_json& line) { trace << engine::dumpJsonLine(line) << '\n'; });
    }
    if (!loadInput(options, harness, err)) return 2;
    harness.launch();
    bool reached = false;
    AutoplayBot bot;
    bool songChosen = false;
    while (harness.frame() < options.frames) {
        // Waits until the game has reached Home by itself, then starts the song once. The flag
        // keeps a later return to Home from starting it again.
        if (options.playLevel && !songChosen && harness.runningSceneName() == "Home") {
            songChosen = true;
            Manager::goGameScene(options.playLevel);
        }
        // The bot acts before the step, so that what it does can count in this frame.
        if (options.autoplay) bot.beforeFrame(harness);
        if (session && !stepWithScreenshots(harness, *session, options.screenshots, out, err)) return 1;
        if (!session) harness.step();
        // Checked after each step, so the run ends with the frame that brought the scene up and
        // the remaining frames are skipped.
        if (!options.untilScene.empty() && harness.runningSceneName() == options.untilScene) {
            reached = true;
            break;
        }
    }
    printSummary(harness, out);
    // Reported after the summary, so the scenes that did come up are already listed when the run
    // fails.
    if (!options.untilScene.empty() && !reached) {
        err << "tessavo-sim run: " << options.untilScene << " was not reached in " << options.frames << " frames\n";
        return 1;
    }
    return 0;
}

} // namespace

int runRunCommand(const Args& args, std::ostream& out, std::ostream& err) {
    auto options = parseRunOptions(args.rest, err);
    if (!options) return 2;
    // Held by pointer so that the harness can be let go below without running its destructor.
    auto harness = std::make_unique<GameHarness>(args.common);
    const int status = runGame(*harness, *options, out, err);
    // The exit frees it all at once; taking the game apart first would only delay it.
    if (args.exitsAfter) (void)harness.release();
    return status;
}

} // namespace sim
