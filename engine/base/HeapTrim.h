#pragma once

namespace engine {

// Gives the system back the pages of freed heap memory that the C library
// still holds (its heaps keep them, in pieces between live blocks, until
// told). Takes the heap's locks for a moment: call it off the main thread
// where it can, never on a path that a touch waits for. Nothing where the
// C library has no such call.
void returnFreedHeap();

} // namespace engine
