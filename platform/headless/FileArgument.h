#pragma once

#include <string>

namespace sim {

// Where a file named on the command line is: as a path first (relative to the
// working folder, or absolute), made absolute; failing that, by name through
// the resource search paths. A name found neither way comes back unchanged,
// so the reader reports it missing under the name the author typed.
std::string resolveFileArgument(const std::string& file);

} // namespace sim
