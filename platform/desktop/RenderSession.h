#pragma once

#include "platform/desktop/DesktopGLView.h"

#include "engine/base/RefPtr.h"
#include "engine/renderer/GLRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// A window with its GL renderer, handed to the director for as long as the
// session lives: the game's window, or a hidden one for screenshots and
// drawing tests (under SDL_VIDEODRIVER=offscreen no display is needed).
class RenderSession {
public:
    // None (logged) when no window or GL context can be made.
    static std::unique_ptr<RenderSession> open(const std::string& title, const DesktopGLView::Options& options);
    // A hidden 1280 × 720 window without vsync: screenshots, drawing tests, benchmarks.
    static std::unique_ptr<RenderSession> openHidden(const std::string& title);
    ~RenderSession();
    RenderSession(const RenderSession&) = delete;
    RenderSession& operator=(const RenderSession&) = delete;

    DesktopGLView& getView() { return *view_; }
    engine::GLRenderer& getRenderer() { return *renderer_; }
    // After a resize or a fullscreen change: frame size and viewport follow the window.
    void syncWithWindow();
    // Steps `frames` frames of 1/60 s and returns the last one as drawn:
    // RGBA, top row first, getRenderer().getViewport* pixels.
    std::vector<std::uint8_t> stepAndCapture(int frames);

private:
    RenderSession() = default;

    engine::RefPtr<DesktopGLView> view_;
    std::unique_ptr<engine::GLRenderer> renderer_;
};

} // namespace desktop
