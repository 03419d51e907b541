#include "platform/desktop/HeapTuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace desktop {

void tuneHeapForLoaders() {
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 2);
    // A fixed threshold: buffers of a megabyte or more (a sheet's pixels, a
    // recording) are mapped on their own and unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace desktop
