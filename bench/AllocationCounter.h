#pragma once

#include <cstddef>

namespace bench {

// Every operator new of the benchmark process so far (the binary replaces
// the global one), so a benchmark can report the allocations of its frames.
std::size_t allocationCount();

} // namespace bench
