#pragma once

#include "engine/renderer/UploadContext.h"

#include <memory>

struct SDL_Window;

namespace desktop {

// The desktop's upload context: an SDL GL context sharing the window
// context's objects. Under X11 (GLX) it uses the game's window, which GLX
// lets two threads have current at once; elsewhere (EGL: the off-screen
// driver, Wayland) a hidden window of one pixel, since an EGL surface is
// current on one thread only.
class DesktopUploadContext : public engine::UploadContext {
public:
    // Main thread, with `drawingContext` current on `drawingWindow`, and so
    // again on return. None (logged once) when the driver makes no shared context.
    static std::unique_ptr<DesktopUploadContext> create(SDL_Window* drawingWindow, void* drawingContext);
    ~DesktopUploadContext() override;

    bool makeCurrent() override;
    void release() override;

private:
    DesktopUploadContext() = default;

    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    void* context_ = nullptr; // SDL_GLContext
};

} // namespace desktop
