#include "SimCommand.h"

#include <ostream>

namespace sim {

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
    };
    return table;
}

} // namespace sim
