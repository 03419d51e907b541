#include "engine/renderer/GLContext.h"

#include "engine/renderer/GL.h"

#include <SDL.h>

namespace engine {

GLContext& GLContext::getInstance() {
    static GLContext context;
    return context;
}

// The generation keeps counting across resets: objects of a context made
// before the reset must still be seen as stale afterwards.
void GLContext::resetInstance() {}

bool GLContext::isCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

unsigned takeGLError() {
    if (!GLContext::isCurrent()) return 0;
    return glGetError();
}

} // namespace engine
