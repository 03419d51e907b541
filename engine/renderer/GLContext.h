#pragma once

#include <cstdint>

namespace engine {

// Which GL context the renderer's objects belong to. Every new context (a
// test's offscreen window, the game's window) starts a new generation, so a
// texture or program made for an earlier context is rebuilt instead of using
// a name that means nothing any more. Never reset: objects of a context
// made before a test's engine reset must still count as stale after it.
class GLContext {
public:
    static GLContext& getInstance();

    // A GL context is current on this thread (never true headless).
    static bool isCurrent();
    void contextCreated() { ++generation_; }
    std::uint32_t getGeneration() const { return generation_; }

private:
    GLContext() = default;
    std::uint32_t generation_ = 0;
};

// Hands the frame's queued GL commands to the driver (glFlush), as a swap
// does. Surfaces that are never presented (off-screen pbuffers) need it at
// the end of each frame, or the driver keeps every frame's commands.
void flushGLCommands();

// The pending GL error code (glGetError), 0 when none or without a context.
unsigned takeGLError();

} // namespace engine
