#pragma once

#include <string>
#include <string_view>

namespace engine {

// The one lasting copy of a name: frame and file names are few and named again
// and again, so holding them costs nothing after a name's first use. Any
// thread; the returned string lives as long as the process.
const std::string& internName(std::string_view name);

} // namespace engine
