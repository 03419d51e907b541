#include "ChartOverlay.h"

#include "data/LevelTable.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace sim {

namespace fs = std::filesystem;

ChartOverlay::ChartOverlay(const std::string& resources, int level, const std::string& chartText) {
    const LevelData* row = findLevelData(level);
    if (row == nullptr) {
        error_ = "no song " + std::to_string(level);
        return;
    }
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "tessavo-chart-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a temporary folder";
        return;
    }
    root_ = pattern;
    // Every entry of the real root appears here as a link, so all the other
    // names resolve exactly as they do there.
    for (const fs::directory_entry& entry : fs::directory_iterator(resources, ec)) {
        // Never a link under the chart's name: writing the chart would go through it.
        if (entry.path().filename() == row->chartFile) continue;
        fs::create_symlink(fs::absolute(entry.path()), root_ / entry.path().filename(), ec);
        if (ec) break;
    }
    if (ec) {
        error_ = "cannot link " + resources + " into " + root_.string() + ": " + ec.message();
        return;
    }
    std::ofstream(root_ / row->chartFile, std::ios::binary) << chartText;
    if (!fs::is_regular_file(root_ / row->chartFile, ec)) error_ = "cannot write into " + root_.string();
}

ChartOverlay::~ChartOverlay() {
    std::error_code ignored;
    // remove_all removes links, never what they point to.
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

} // namespace sim
