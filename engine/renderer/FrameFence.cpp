/*
 * Puts a sync object into the command stream and polls it later. Once the fence has passed,
 * isPassed deletes it, so further calls return true at once.
 */
#include "engine/renderer/FrameFence.h"

#include "engine/renderer/GL.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

bool contextHasSyncObjects() {
#ifdef TESSAVO_GL_ES2_ONLY
    return false; // built against GL ES 2 headers
#else
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return false;
    const bool es = std::strncmp(version, "OpenGL ES", 9) == 0;
    int major = 0;
    int minor = 0;
    if (std::sscanf(es ? version + 9 : version, " %d.%d", &major, &minor) != 2) return false;
    // "OpenGL ES 3.0" is read from after the ninth character and gives major 3, which is enough; a
    // desktop "3.1" gives 31 and falls short of 32.
    return es ? major >= 3 : major * 10 + minor >= 32;
#endif
}

} // namespace

FrameFence::~FrameFence() { clear(); }

bool FrameFence::isSupported() {
    if (supported_ < 0) supported_ = contextHasSyncObjects() ? 1 : 0;
    return supported_ == 1;
}

void FrameFence::insert() {
    clear();
#ifndef TESSAVO_GL_ES2_ONLY
    if (!isSupported()) return;
    sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Starts the rendering now rather than at the swap.
    glFlush();
#endif
}

bool FrameFence::isPassed() {
#ifndef TESSAVO_GL_ES2_ONLY
    if (!sync_) return true;
    const GLenum state = glClientWaitSync(static_cast<GLsync>(sync_), 0, 0);
    // The zero timeout makes this a poll. A failed wait counts as passed, so a caller looping on
    // the fence cannot hang.
    if (state == GL_TIMEOUT_EXPIRED) return false;
    clear();
#endif
    return true;
}

void FrameFence::clear() {
#ifndef TESSAVO_GL_ES2_ONLY
    if (sync_) glDeleteSync(static_cast<GLsync>(sync_));
#endif
    sync_ = nullptr;
}

} // namespace engine
