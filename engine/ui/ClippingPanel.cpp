/*
 * Draws an optional background colour and image, and can limit drawing to its own rectangle.
 * visit() puts the clip around the whole Widget::visit() call, while drawRenderers() paints the
 * colour first and the image over it. onSizeChanged() fits both backgrounds to the panel's size.
 */
#include "engine/ui/ClippingPanel.h"

#include "engine/base/Create.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/PictureFit.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine::ui {
namespace {

// The axis-aligned bounds of a node's content rectangle under `transform`.
Rect boundsOf(const Mat4& transform, const Size& size) {
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = transform * glm::vec4(corners[i], 0.0f, 1.0f);
        const Vec2 q{p.x, p.y};
        // The first corner starts the bounds; starting at the origin would stretch a box from
        // (100, 100) to (150, 150) back to (0, 0). All four corners count, since under rotation
        // any of them can be outermost.
        low = i == 0 ? q : glm::min(low, q);
        high = i == 0 ? q : glm::max(high, q);
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

} // namespace

ClippingPanel* ClippingPanel::create() { return createInitialized<ClippingPanel>(); }

bool ClippingPanel::init() {
    colorLayer_ = LayerColor::create({255, 255, 255, 255}, 0, 0);
    image_ = Scale9Sprite::create();
    return colorLayer_ && image_;
}

Rect ClippingPanel::getWorldRect() const { return boundsOf(getNodeToWorldTransform(), getContentSize()); }

void ClippingPanel::setBackgroundColor(const Color3B& color, std::uint8_t opacity) {
    // Until this is set the layer exists but is not drawn.
    hasColor_ = true;
    colorLayer_->setColor(color);
    colorLayer_->setOpacity(opacity);
}

void ClippingPanel::setBackgroundImage(const std::string& frameName) {
    imageName_ = frameName;
    image_ = makePicture(frameName, imageInsets_);
    // The sprite was just replaced, so it has to be fitted to the panel again.
    onSizeChanged();
}

void ClippingPanel::setBackgroundImageScale9Enabled(bool enabled) {
    imageScale9_ = enabled;
    onSizeChanged();
}

void ClippingPanel::setBackgroundImageCapInsets(const Rect& insets) {
    imageInsets_ = insets;
    image_->setCapInsets(insets);
}

void ClippingPanel::onSizeChanged() {
    colorLayer_->setContentSize(getContentSize());
    fitPicture(*image_, getContentSize(), imageScale9_);
}

void ClippingPanel::drawRenderers(Renderer& renderer, const DrawState& state) {
    if (hasColor_) colorLayer_->visit(renderer, state);
    if (!imageName_.empty()) image_->visit(renderer, state);
}

void ClippingPanel::visit(Renderer& renderer, const DrawState& parentState) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(renderer, parentState);
        return;
    }
    // Uses the transform passed down for this draw. A turned panel clips to its upright bounds:
    // 100 by 100 at 45 degrees gives about 141 by 141. The pop below must match this push.
    renderer.pushClip(boundsOf(parentState.transform * getNodeToParentTransform(), getContentSize()));
    Widget::visit(renderer, parentState);
    renderer.popClip();
}

void ClippingPanel::copyPanelSettingsTo(ClippingPanel& target) const {
    target.clipping_ = clipping_;
    target.hasColor_ = hasColor_;
    // Set on the layer directly, as setBackgroundColor() would turn hasColor_ on for a panel
    // without a colour.
    target.colorLayer_->setColor(colorLayer_->getColor());
    target.colorLayer_->setOpacity(colorLayer_->getOpacity());
    target.imageScale9_ = imageScale9_;
    target.imageInsets_ = imageInsets_;
    // Comes after the insets, which the new sprite is built with.
    target.setBackgroundImage(imageName_);
    copyWidgetSettingsTo(target);
    target.onSizeChanged();
}

Node* ClippingPanel::clone() const {
    ClippingPanel* copy = create();
    if (copy) copyPanelSettingsTo(*copy);
    return copy;
}

} // namespace engine::ui
