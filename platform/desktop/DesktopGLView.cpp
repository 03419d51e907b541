#include "platform/desktop/DesktopGLView.h"

#ifndef __EMSCRIPTEN__
#include "platform/desktop/DesktopUploadContext.h"
#endif

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/GLContext.h"

#include <SDL.h>

#include <string>
#include <string_view>

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace desktop {
namespace {

// Once loaded, the GL driver's libraries stay for the life of the process.
// SDL unloads them with the last window, and each test opens its own; Mesa
// reloaded every time is slow, and leak reports can only name (and so be
// told to ignore) the driver's own allocations while its code is mapped.
void keepGLDriverLoaded() {
#ifdef __linux__
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            for (const char* driver : {"mesa", "_dri", "gallium", "LLVM", "glapi", "gbm"}) {
                if (std::strstr(name, driver)) {
                    // A no-op when not loaded: RTLD_NOLOAD only marks what is there.
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
#endif
}

void askForContext(const engine::GLContextAttrs& attrs, bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 1);
}

} // namespace

DesktopGLView* DesktopGLView::create(const std::string& title, const Options& options) {
    return engine::createInitialized<DesktopGLView>(title, options);
}

bool DesktopGLView::init(const std::string& title, const Options& options) {
    if (!GLView::init(title)) return false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log("window", std::string("SDL video does not start: ") + SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    engine::GLContextAttrs attrs = getGLContextAttrs();
    // Desktop GL first; GL ES 2 where only that exists.
    for (bool gles : {false, true}) {
        askForContext(attrs, gles);
        window_ = SDL_CreateWindow(getViewName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = gles;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        engine::log("window", std::string("no GL context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    keepGLDriverLoaded();
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::string_view(driver) == "offscreen";
    wayland_ = driver && std::string_view(driver) == "wayland";
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        engine::logOnce("window", "vsync", "vsync is not available; frames are paced by the clock");
    }
    refreshFrameSize();
    return true;
}

DesktopGLView::~DesktopGLView() { end(); }

std::unique_ptr<engine::UploadContext> DesktopGLView::createUploadContext() {
#ifdef __EMSCRIPTEN__
    // The browser's WebGL context is its canvas's alone: pictures go up on the main thread.
    return nullptr;
#else
    return DesktopUploadContext::create(window_, context_);
#endif
}

void DesktopGLView::end() {
    endTextureUploads();
    if (context_) fence_.clear();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
}

void DesktopGLView::swapBuffers() {
    if (!window_) return;
    if (whileRendering_) {
        fence_.insert();
        do {
            whileRendering_();
        } while (!fence_.isPassed());
    }
    SDL_GL_SwapWindow(window_);
    // The off-screen driver's swap presents nothing and flushes nothing, and
    // SDL skips the swap of a hidden Wayland window, which the compositor
    // would otherwise stall.
    const bool hiddenWayland = wayland_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN);
    if (offscreen_ || hiddenWayland) engine::flushGLCommands();
    if (wayland_ && !hiddenWayland) logPresentedSize();
}

// A Wayland window takes its new size (fullscreen, a resize) only with a
// frame drawn at it, and a tap before the compositor shows that frame lands on
// the old geometry. The swap after it waited for the compositor's go-ahead, so
// by then the frame is on screen; the line tells when, which nothing outside
// the game can see.
void DesktopGLView::logPresentedSize() {
    int width = 0;
    int height = 0;
    getDrawableSize(width, height);
    const bool again = width == swappedWidth_ && height == swappedHeight_;
    swappedWidth_ = width;
    swappedHeight_ = height;
    if (!again || (width == presentedWidth_ && height == presentedHeight_)) return;
    presentedWidth_ = width;
    presentedHeight_ = height;
    engine::log("window", "presented at " + std::to_string(width) + " x " + std::to_string(height));
}

void DesktopGLView::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::log("window", std::string("cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    refreshFrameSize();
}

void DesktopGLView::getDrawableSize(int& width, int& height) const {
    width = 0;
    height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void DesktopGLView::refreshFrameSize() {
    if (!window_) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

} // namespace desktop
