/*
 * Draws one picture across a widget through a single nine-slice renderer that init creates.
 * Loading a picture offers its untrimmed size to the widget through adaptSize, and size changes
 * come back through onSizeChanged, which refits the renderer. The setters use the renderer without
 * a check, so init must have succeeded first.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Create.h"
#include "engine/ui/PictureFit.h"

namespace engine::ui {

ImageView* ImageView::create() { return createInitialized<ImageView>(); }

ImageView* ImageView::create(const std::string& frameName) {
    ImageView* image = create();
    if (image) image->loadTexture(frameName);
    return image;
}

bool ImageView::init() {
    setAnchorPoint({0.5f, 0.5f});
    renderer_ = Scale9Sprite::create();
    return renderer_ != nullptr;
}

void ImageView::loadTexture(const std::string& frameName) {
    frameName_ = frameName;
    // The renderer object stays, so a shader set on it survives a new picture.
    renderer_->setContentSize({});
    if (frameName.empty()) {
        renderer_->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    } else {
        renderer_->setSpriteFrame(frameName);
    }
    adaptSize(pictureSize(*renderer_));
}

void ImageView::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    renderer_->setCapInsets(insets);
}

void ImageView::onSizeChanged() { fitPicture(*renderer_, getContentSize(), scale9_); }

void ImageView::drawRenderers(Renderer& renderer, const DrawState& state) { renderer_->visit(renderer, state); }

Node* ImageView::clone() const {
    ImageView* copy = create();
    if (!copy) return nullptr;
    // Set as a bare field, because the fit at the end of clone applies it once the picture and
    // size are in place.
    copy->scale9_ = scale9_;
    copy->setCapInsets(capInsets_);
    copy->loadTexture(frameName_);
    // The shader belongs to the renderer, not to the widget settings, so it is carried over
    // separately.
    copy->renderer_->setShaderProgram(renderer_->getShaderProgram());
    copyWidgetSettingsTo(*copy);
    copy->onSizeChanged();
    return copy;
}

} // namespace engine::ui
