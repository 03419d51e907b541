#pragma once

#include "SimCommand.h"

namespace sim {

// `run [--frames N] [--until-scene NAME] [--input SCRIPT] [--trace FILE]
//      [--screenshot-at N:FILE.png ...]`: the whole game, headless.
int runRunCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace sim
