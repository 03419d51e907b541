#include "LayoutCommand.h"

#include "FileArgument.h"

#include "app/SearchPaths.h"
#include "scenes/Loading.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/JsonText.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

struct LayoutOptions {
    std::vector<std::string> files;
    bool strict = false;
};

std::optional<LayoutOptions> parseLayoutOptions(const std::vector<std::string>& rest, std::ostream& err) {
    LayoutOptions options;
    for (const std::string& a : rest) {
        if (a == "--strict") {
            options.strict = true;
        } else if (a.size() > 1 && a.rfind("--", 0) == 0) {
            err << "tessavo-sim layout: unknown option '" << a << "'\n";
            return std::nullopt;
        } else {
            options.files.push_back(a);
        }
    }
    if (options.files.empty()) {
        err << "tessavo-sim layout: name at least one layout file\n";
        return std::nullopt;
    }
    return options;
}

void printNode(const std::string& file, const engine::Node& node, const std::string& path, std::ostream& out) {
    Json line;
    line["file"] = file;
    line["path"] = path;
    line["kind"] = engine::LayoutLoader::kindOf(node);
    line["name"] = node.getName();
    line["visible"] = node.isVisible();
    out << engine::dumpJsonLine(line) << "\n";
    // A freshly loaded tree keeps its children in file order, as the paths count them.
    const auto& children = node.getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const engine::Node& child = *children.at(i);
        printNode(file, child, engine::LayoutLoader::childPath(path, child, i), out);
    }
}

} // namespace

int runLayoutCommand(const Args& args, std::ostream& out, std::ostream& err) {
    auto options = parseLayoutOptions(args.rest, err);
    if (!options) return 2;
    // The game's folders, so a bare layout name and the sheets' files are
    // found where the game finds them.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* folder : kResourceSearchFolders) files.addSearchPath(folder);
    // A frame is only missing if the sheets the loading scene registers lack it.
    if (options->strict) Loading::registerSpriteFrames();
    int status = 0;
    for (const std::string& file : options->files) {
        engine::LayoutReport report;
        {
            engine::RefPtr<engine::Node> root(engine::LayoutLoader::load(resolveFileArgument(file), &report));
            if (!report.loaded || (options->strict && !report.problems.empty())) status = 1;
            if (report.loaded) printNode(file, *root, "", out);
        }
        // The tree was handed to the release pool; nothing else will drain it.
        engine::AutoreleasePool::getInstance().clear();
    }
    return status;
}

} // namespace sim
