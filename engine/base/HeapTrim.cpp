/*
 * Asks glibc to trim its heaps; other C libraries get an empty function.
 */
#include "engine/base/HeapTrim.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine {

void returnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine
