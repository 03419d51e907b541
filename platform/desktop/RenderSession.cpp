/*
 * Ties a window and its renderer to the shared director for the life of one object. open() builds
 * the view first, because the renderer's init needs its GL context, then registers both and
 * matches the viewport to the window. stepAndCapture() drives the director, which draws through
 * what was registered. The destructor unregisters before it frees.
 */
#include "platform/desktop/RenderSession.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"

namespace desktop {

std::unique_ptr<RenderSession> RenderSession::openHidden(const std::string& title) {
    DesktopGLView::Options options;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    return open(title, options);
}

std::unique_ptr<RenderSession> RenderSession::open(const std::string& title, const DesktopGLView::Options& options) {
    std::unique_ptr<RenderSession> session(new RenderSession());
    session->view_ = DesktopGLView::create(title, options);
    if (!session->view_) return nullptr;
    session->renderer_ = std::make_unique<engine::GLRenderer>();
    // An early return destroys the half-built session, so the destructor must cope with a null
    // view or renderer.
    if (!session->renderer_->init()) return nullptr;
    auto& director = engine::Director::getInstance();
    // A view already registered passes its design size on to the new one; the first gets 1280 ×
    // 720.
    if (!director.getOpenGLView()) {
        session->view_->setDesignResolutionSize(1280.0f, 720.0f, engine::ResolutionPolicy::ExactFit);
    } else {
        engine::Size design = director.getOpenGLView()->getDesignResolutionSize();
        session->view_->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
    }
    director.setOpenGLView(session->view_.get());
    director.setRenderer(session->renderer_.get());
    session->syncWithWindow();
    return session;
}

RenderSession::~RenderSession() {
    if (engine::Director::hasInstance()) {
        auto& director = engine::Director::getInstance();
        // Clears only what is still this session's own, since a session opened later may have
        // registered its own pair.
        if (director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
        if (director.getOpenGLView() == view_.get()) director.setOpenGLView(nullptr);
    }
    // GL objects go while their context is still current.
    renderer_.reset();
    if (view_) view_->end();
}

void RenderSession::syncWithWindow() {
    view_->refreshFrameSize();
    int width = 0;
    int height = 0;
    view_->getDrawableSize(width, height);
    renderer_->setViewportSize(width, height);
}

std::vector<std::uint8_t> RenderSession::stepAndCapture(int frames) {
    std::vector<std::uint8_t> pixels;
    auto& director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // Asked for just before the last step, so earlier frames are not captured. With zero
        // frames the result is empty.
        if (i + 1 == frames) renderer_->captureNextFrame(&pixels);
        director.stepFrame(1.0f / 60.0f);
    }
    // Withdraws the request, so the renderer keeps no pointer to this local vector.
    renderer_->captureNextFrame(nullptr);
    return pixels;
}

} // namespace desktop
