#include "SimCommand.h"

#include "ChartCommand.h"

#include <ostream>

namespace sim {

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"chart", "chart FILE... [--type all|basic|rhythm] [--lint]", runChartCommand},
    };
    return table;
}

} // namespace sim
