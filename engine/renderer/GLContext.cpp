/*
 * Checks for a current context before touching GL, so without one a flush does nothing and the
 * error code reads 0.
 */
#include "engine/renderer/GLContext.h"

#include "engine/renderer/GL.h"

#include <SDL.h>

namespace engine {

GLContext& GLContext::getInstance() {
    static GLContext context;
    return context;
}

bool GLContext::isCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

void flushGLCommands() {
    if (GLContext::isCurrent()) glFlush();
}

unsigned takeGLError() {
    if (!GLContext::isCurrent()) return 0;
    return glGetError();
}

} // namespace engine
