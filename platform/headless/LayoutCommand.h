#pragma once

#include "SimCommand.h"

#include <iosfwd>

namespace sim {

// `layout FILE... [--strict]`: loads each layout and prints one JSON object
// per node, depth first:
//   {"file":"loadingScene.csb","path":"bg/loadingBar","kind":"LoadingBar","name":"loadingBar","visible":true}
// The root's path is "". A FILE is a path first (relative to the working
// folder), then a name in the game's resource folders. With --strict the nine
// sprite sheets are registered first, as the loading scene does, so only a
// frame or node the game lacks too is a problem. Problems go to the log
// (standard error). Exit 1 when a file is missing or holds no layout (with
// --strict: on any problem), 2 on bad arguments.
int runLayoutCommand(const Args& args, std::ostream& out, std::ostream& err);

} // namespace sim
