#pragma once

#include <filesystem>
#include <string>

namespace sim {

// A resource root that is the game's own but for one song: the given chart
// text stands in that level's chart file, found before the real one because
// the root is searched before its folders. The folder is removed with the
// overlay. Nothing of the real resources is written.
class ChartOverlay {
public:
    // `resources` is the real root; `level` 1..25 names the chart file replaced.
    ChartOverlay(const std::string& resources, int level, const std::string& chartText);
    ~ChartOverlay();
    ChartOverlay(const ChartOverlay&) = delete;
    ChartOverlay& operator=(const ChartOverlay&) = delete;

    // False, with error() saying why, when the folder could not be made.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::string root() const { return root_.string(); }

private:
    std::filesystem::path root_;
    std::string error_;
};

} // namespace sim
