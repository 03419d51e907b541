#pragma once

#include "SimCommand.h"

#include <iosfwd>

namespace sim {

// `chart FILE... [--type all|basic|rhythm] [--lint]`: prints each chart as
// one JSON object per line. Exit 1 when a chart has a content error (the other
// files are still printed), 2 on bad arguments.
int runChartCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace sim
