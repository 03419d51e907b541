/*
 * Puts a test chart in a song's place by checking the name, looking up the song's row, reading the
 * whole text and then writing it under the row's chart file name at the resource root. A bad name,
 * an unknown song or an unreadable chart returns false before the write, so the song then keeps
 * its own chart.
 */
#include "platform/web/WebChart.h"

#include "data/LevelTable.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <fstream>

namespace web {
namespace {

constexpr const char* kTag = "web";
constexpr const char* kTestCharts = "/test-charts/";
// Counted without the ".txt" ending; a name of exactly 64 characters still passes.
constexpr std::size_t kLongestName = 64;

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

bool isTestChartName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (char c : name) {
        // Dots and slashes fail here, so "../x" is refused and the path built from a name stays
        // directly under kTestCharts.
        if (!isNameCharacter(c)) return false;
    }
    return true;
}

bool playTestChartAs(const std::string& name, int level) {
    if (!isTestChartName(name)) {
        engine::log(kTag, "ignoring the test chart \"" + name + "\": only letters, digits, _ and - name one");
        return false;
    }
    const LevelData* row = findLevelData(level);
    if (row == nullptr) return false;
    std::string text;
    std::string error;
    if (!engine::FileUtils::readFileAt(kTestCharts + name + ".txt", text, error)) {
        engine::log(kTag, "no test chart " + name + " (" + error + ")");
        return false;
    }
    const std::string target = engine::FileUtils::getInstance().getResourceRoot() + "/" + row->chartFile;
    // The site's files are the page's own copy in memory: nothing shipped changes.
    if (!(std::ofstream(target, std::ios::binary) << text)) {
        engine::log(kTag, "cannot put the test chart at " + target);
        return false;
    }
    engine::log(kTag, "test chart " + name + " plays as song " + std::to_string(level));
    return true;
}

} // namespace web
