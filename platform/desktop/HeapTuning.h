#pragma once

namespace desktop {

// Lets the memory of decoded pictures and recordings go back to the system
// once freed (about 40 MiB at Home). Without it the C library gives each
// loader thread its own heap, and after the first large buffer is freed it
// serves the next ones from a heap, where freed memory stays resident. Call
// first thing in main.
void tuneHeapForLoaders();

// Gives the system back the free pages the heap still holds from start-up
// (the decoders' and the shader compiler's buffers): call once the first
// scene has been replaced.
void trimHeap();

} // namespace desktop
