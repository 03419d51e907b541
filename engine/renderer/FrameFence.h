#pragma once

namespace engine {

// Tells when the GPU has finished the commands issued so far without waiting
// for it, so the loop can serve input while a frame renders instead of
// sitting in the swap. Needs sync objects (GL 3.2 or GL_ARB_sync, GL ES 3);
// without them a fence counts as passed at once and the swap waits as
// before. The GL context must be current.
class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Flushes the commands so far and marks their end (replacing an older mark).
    void insert();
    bool isPassed();
    bool isSupported();
    // Deletes the mark; before the context goes.
    void clear();

private:
    void* sync_ = nullptr; // GLsync
    int supported_ = -1;   // -1 not yet asked
};

} // namespace engine
