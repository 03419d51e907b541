#include "engine/app/GLView.h"

namespace engine {
namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

} // namespace

GLView* GLView::create(const std::string& name) {
    auto* view = new GLView(name);
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

GLView::GLView(std::string name) : name_(std::move(name)) {}

void GLView::setFrameSize(float width, float height) { frameSize_ = {width, height}; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
}

float GLView::getScaleX() const {
    return designSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f;
}

float GLView::getScaleY() const {
    return designSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f;
}

Vec2 GLView::convertFromFramePixels(const Vec2& pixel) const {
    return {pixel.x / getScaleX(), designSize_.height - pixel.y / getScaleY()};
}

} // namespace engine
