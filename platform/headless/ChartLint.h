#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

// What a chart author should fix, beyond content errors, and what the chart
// amounts to.
struct ChartLint {
    std::vector<std::string> warnings;
    int notes = 0;                 // main cells that sound a recording
    std::optional<double> seconds; // events × 60 / interval; none without a usable interval
};

// Parses the whole text and checks it: pitches without a recording, carriage
// returns, a cell list that begins with "&" or another stray character (it
// gains a silent first cell), a missing name, a speed of 0.
ChartLint lintChart(const std::string& text);

} // namespace sim
