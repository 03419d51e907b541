#pragma once

#include "engine/app/GLView.h"
#include "engine/base/Create.h"

#include "engine/renderer/FrameFence.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

struct SDL_Window;

namespace desktop {

// The SDL window and its GL context: desktop OpenGL 2.1 (compatibility) when
// the driver offers it, else OpenGL ES 2.0. High-DPI aware: the frame size is
// in screen points, the drawable size in pixels. Under SDL's "offscreen"
// video driver it draws without a display (EGL on Mesa's software renderer).
class DesktopGLView : public engine::GLView {
public:
    struct Options {
        int width = 1280; // screen points
        int height = 720;
        bool resizable = true;
        bool vsync = true;
        bool hidden = false; // screenshots and tests
    };
    // None (logged) when SDL, the window or the context cannot be made.
    static DesktopGLView* create(const std::string& title, const Options& options);

    bool isOpenGLReady() const override { return context_ != nullptr; }
    // Flushes the frame, calls `whileRendering` (when set) at least once and
    // until the GPU is done with it, then swaps: the loop serves input meanwhile instead of
    // sitting in the swap.
    void swapBuffers() override;
    void setWhileRendering(std::function<void()> whileRendering) { whileRendering_ = std::move(whileRendering); }
    // Destroys the context and the window; the view then draws nothing.
    void end() override;

    // Desktop fullscreen (the current display mode, no mode switch).
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // Framebuffer pixels; differs from the frame size on high-DPI screens.
    void getDrawableSize(int& width, int& height) const;
    // Re-reads the window's size in points into the frame size.
    void refreshFrameSize();
    SDL_Window* getWindow() const { return window_; }
    bool isGLES() const { return gles_; }
    bool isWayland() const { return wayland_; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    DesktopGLView() = default;
    ~DesktopGLView() override;
    bool init(const std::string& title, const Options& options);
    std::unique_ptr<engine::UploadContext> createUploadContext() override;

private:
    void logPresentedSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool fullscreen_ = false;
    bool gles_ = false;
    bool ownsVideo_ = false;
    bool offscreen_ = false; // SDL's off-screen driver: nothing is ever presented
    bool wayland_ = false;
    // Under Wayland: the drawable size of the last swap, and the last one logged as shown.
    int swappedWidth_ = 0;
    int swappedHeight_ = 0;
    int presentedWidth_ = 0;
    int presentedHeight_ = 0;
    engine::FrameFence fence_;
    std::function<void()> whileRendering_;
};

} // namespace desktop
