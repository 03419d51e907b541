/*
 * Converts window pixels to design units and owns an optional texture uploader, made on first
 * request. The context attributes sit in a static outside any view, so they can be set before one
 * is created.
 */
#include "engine/app/GLView.h"

#include "engine/base/Create.h"

namespace engine {
namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

} // namespace

GLView* GLView::create(const std::string& name) { return createInitialized<GLView>(name); }

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs(); }

GLView::~GLView() = default;

TextureUploader* GLView::getTextureUploader() {
    // Tried once only: if no upload context can be made, later calls return null without asking
    // again.
    if (!uploaderAsked_) {
        uploaderAsked_ = true;
        if (std::unique_ptr<UploadContext> context = createUploadContext()) {
            uploader_ = std::make_unique<TextureUploader>(std::move(context));
        }
    }
    return uploader_.get();
}

void GLView::endTextureUploads() {
    uploader_.reset();
    // Marked as asked so that a later getTextureUploader() returns null and does not start a new
    // uploader.
    uploaderAsked_ = true;
}

bool GLView::init(const std::string& name) {
    name_ = name;
    return true;
}

void GLView::setFrameSize(float width, float height) { frameSize_ = {width, height}; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
}

float GLView::getScaleX() const { return designSize_.width > 0 ? frameSize_.width / designSize_.width : 1.0f; }

float GLView::getScaleY() const { return designSize_.height > 0 ? frameSize_.height / designSize_.height : 1.0f; }

Vec2 GLView::convertFromFramePixels(const Vec2& pixel) const {
    // Pixels count down from the top, design units up from the bottom. A 1920x1080 frame with a
    // 1280x720 design has scale 1.5, so pixel (300, 150) becomes (200, 620).
    return {pixel.x / getScaleX(), designSize_.height - pixel.y / getScaleY()};
}

} // namespace engine
