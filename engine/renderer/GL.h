#pragma once

// The GL entry points, for the renderer's own .cpp files only. Desktop builds
// call them through libOpenGL (GLVND), which dispatches to whatever context
// is current, desktop GL or GL ES alike; Android and the browser (WebGL)
// have GL ES 2 only.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
// Only the GL ES 2 entry points exist: no sync objects.
#define TESSAVO_GL_ES2_ONLY 1
#include <GLES2/gl2.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
