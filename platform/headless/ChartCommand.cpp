/*
 * Turns each named chart into one line of JSON. The arguments are parsed in full before a file is
 * read, so a bad option prints no chart at all. Each file is then resolved, parsed and, on
 * request, linted, and its line is written before the next file is begun. A content error travels
 * in that file's own line and in the exit status, and does not stop the run.
 */
#include "ChartCommand.h"

#include "ChartLint.h"
#include "FileArgument.h"
#include "data/MyMusicParse.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

struct ChartOptions {
    std::vector<std::string> files;
    MyMusicParse::ParseType type = MyMusicParse::ParseType::All;
    bool lint = false;
};

std::optional<MyMusicParse::ParseType> parseTypeNamed(const std::string& name) {
    if (name == "all") return MyMusicParse::ParseType::All;
    if (name == "basic") return MyMusicParse::ParseType::BasicInfoOnly;
    if (name == "rhythm") return MyMusicParse::ParseType::RhythmOnly;
    return std::nullopt;
}

std::optional<ChartOptions> parseChartOptions(const std::vector<std::string>& rest, std::ostream& err) {
    ChartOptions options;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& a = rest[i];
        if (a == "--lint") {
            options.lint = true;
        } else if (a == "--type") {
            // The bound is checked before ++i, so a trailing --type gets the same message as an
            // unknown name. Otherwise ++i consumes the value, which would be taken for a file on
            // the next turn.
            const auto type = i + 1 < rest.size() ? parseTypeNamed(rest[++i]) : std::nullopt;
            if (!type) {
                err << "tessavo-sim chart: --type needs all, basic or rhythm\n";
                return std::nullopt;
            }
            options.type = *type;
        } else if (a.size() > 1 && a.rfind("--", 0) == 0) {
            err << "tessavo-sim chart: unknown option '" << a << "'\n";
            return std::nullopt;
        } else {
            // One dash does not make an option: "-x" is taken for a file name, while a bare "--"
            // is refused above.
            options.files.push_back(a);
        }
    }
    if (options.files.empty()) {
        err << "tessavo-sim chart: name at least one chart file\n";
        return std::nullopt;
    }
    return options;
}

// The float as its shortest decimal, so 1.2f prints as 1.2, not 1.2000000476837158.
double shortestDecimal(float value) {
    char text[32];
    // to_chars writes no terminating zero, so its end pointer marks where from_chars must stop.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shown = 0.0;
    std::from_chars(text, end, shown);
    return shown;
}

Json cellsJson(const std::vector<SoundCell>& cells) {
    Json list = Json::array();
    for (const SoundCell& cell : cells) {
        const PianoKeySound pitch = cell.getKeySound();
        list.push_back({{"degree", pitch.degree},
                        {"octave", pitch.octave},
                        {"sharp", pitch.isSharp},
                        {"sameTime", cell.getIsSameTime()}});
    }
    return list;
}

Json eventsJson(const std::vector<SoundOrganization>& events) {
    Json list = Json::array();
    for (const SoundOrganization& event : events) {
        list.push_back({{"mean", cellsJson(event.getMeanSoundCells())},
                        {"assist", cellsJson(event.getAssistSoundCells())},
                        {"meanNumber", event.getMeanSoundNumber()},
                        {"assistNumber", event.getAssistSoundNumber()}});
    }
    return list;
}

Json lintJson(const std::string& text) {
    const ChartLint lint = lintChart(text);
    Json summary;
    summary["lint"] = lint.warnings;
    summary["notes"] = lint.notes;
    // The key is kept with a null when there is no duration, so readers find the same lint keys
    // for every chart.
    summary["seconds"] = lint.seconds ? Json(*lint.seconds) : Json(nullptr);
    return summary;
}

// Prints one chart; false when it has a content error.
bool printChart(const std::string& file, const ChartOptions& options, std::ostream& out) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = resolveFileArgument(file);
    const bool found = files.isFileExist(path);
    // A missing file is parsed as empty text, so its line still has all the usual keys; the
    // message below then takes the place of the parser's own.
    const std::string text = found ? files.getStringFromFile(path) : std::string();
    const MyMusicParse parser(text, options.type);
    const std::string error = found ? parser.getError() : "cannot find the file";

    // ordered_json keeps insertion order, so the keys print in the order they are set here.
    Json chart;
    chart["file"] = file;
    chart["name"] = parser.getMusicName();
    chart["interval"] = parser.getInterval();
    chart["speed"] = shortestDecimal(parser.getSpeed());
    chart["error"] = error.empty() ? Json(nullptr) : Json(error);
    chart["events"] = eventsJson(parser.getSoundOrganization());
    // The lint keys join the chart's own at the top level. lintJson() parses the text again in
    // full, so its findings do not depend on --type.
    if (options.lint) chart.update(lintJson(text));
    // An indent of -1 keeps the chart on one line, and the replace handler swaps invalid UTF-8 for
    // a replacement character where the default would throw.
    out << chart.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    return error.empty();
}

} // namespace

int runChartCommand(const Args& args, std::ostream& out, std::ostream& err) {
    const auto options = parseChartOptions(args.rest, err);
    if (!options) return 2;
    engine::FileUtils::getInstance().addSearchPath("res/txt");
    bool allGood = true;
    for (const std::string& file : options->files) {
        // printChart() stands on the left so that it runs even after a failure; the other way
        // round, && would skip the remaining files.
        allGood = printChart(file, *options, out) && allGood;
    }
    return allGood ? 0 : 1;
}

} // namespace sim
