/*
 * Makes a second GL context that shares objects with the drawing one, so that another thread can
 * upload through it. create() runs on the drawing thread and hands back a finished pair of window
 * and context, or null. The uploading thread then brackets its work with makeCurrent() and
 * release(). The destructor deletes the context before the window it was made on.
 */
#include "platform/desktop/DesktopUploadContext.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <string_view>

namespace desktop {

std::unique_ptr<DesktopUploadContext> DesktopUploadContext::create(SDL_Window* drawingWindow, void* drawingContext) {
    if (!drawingWindow || !drawingContext) return nullptr;
    std::unique_ptr<DesktopUploadContext> upload(new DesktopUploadContext());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") {
        upload->window_ = drawingWindow;
    } else {
        // The window's GL attributes (asked for when it was made) still hold.
        upload->window_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        upload->ownsWindow_ = upload->window_ != nullptr;
    }
    if (upload->window_) {
        // Sharing is a global SDL setting read at context creation, so it is switched back off for
        // contexts made later.
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        upload->context_ = SDL_GL_CreateContext(upload->window_);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    // Copied before the next SDL call, which could overwrite the message.
    const std::string error = SDL_GetError();
    // SDL makes a newly created context current, so the drawing pair has to be put back whether or
    // not creation worked.
    SDL_GL_MakeCurrent(drawingWindow, drawingContext);
    if (!upload->context_) {
        engine::logOnce(
            "window", "upload-context",
            "no second GL context for uploads (" + error + "); pictures go to video memory on the main thread");
        return nullptr;
    }
    return upload;
}

DesktopUploadContext::~DesktopUploadContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (ownsWindow_) SDL_DestroyWindow(window_);
}

bool DesktopUploadContext::makeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

// Call on the thread that called makeCurrent(), since the current context belongs to a thread.
void DesktopUploadContext::release() {
    SDL_GL_MakeCurrent(window_, nullptr);
    // SDL keeps the thread's current context (and any error text) per thread
    // and frees them only when told.
    SDL_TLSCleanup();
}

} // namespace desktop
