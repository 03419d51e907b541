#pragma once

#include <cstddef>

namespace bench {

// Every operator new of the benchmark process so far (the binary replaces
// the global one), so a benchmark can report the allocations of its frames.
std::size_t allocationCount();
// Bytes in blocks from operator new not yet deleted, as the allocator sizes
// them (a request's padding included, its bookkeeping word not).
std::size_t liveHeapBytes();
// The most live bytes since the last reset (or the start).
std::size_t peakHeapBytes();
void resetPeakHeapBytes();

} // namespace bench
