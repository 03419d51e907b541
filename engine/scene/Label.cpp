/*
 * Measures a line of text whenever its text, font or box changes, and leaves turning it into
 * pixels to the next draw. The setters for these end in remeasure, which updates the content size
 * at once and marks the texture stale; draw then rebuilds it and places one tinted quad inside the
 * content box.
 */
#include "engine/scene/Label.h"

#include "engine/base/Create.h"
#include "engine/renderer/FontCache.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextRasterizer.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    return createInitialized<Label>(text, fontFile, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    remeasure();
    return true;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label::~Label() = default;

void Label::setString(const std::string& text) {
    // The same text keeps its texture.
    if (text == text_) return;
    text_ = text;
    remeasure();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    remeasure();
}

void Label::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    remeasure();
}

void Label::setTextColor(const Color4B& color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

Color4B Label::getTextColor() const { return {getColor().r, getColor().g, getColor().b, getOpacity()}; }

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    remeasure();
}

void Label::remeasure() {
    textureDirty_ = true;
    // Zeroed first, so that a failed measurement leaves no size from the old text.
    textSize_ = {};
    int width = 0;
    int height = 0;
    if (measureText(font(), text_, width, height)) {
        textSize_ = {static_cast<float>(width), static_cast<float>(height)};
    }
    // Each axis is chosen alone: dimensions {200, 0} around text of 80 × 16 give a box of 200 ×
    // 16.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                    dimensions_.height > 0 ? dimensions_.height : textSize_.height});
}

TTF_Font* Label::font() const {
    // Adding a half rounds to the nearest whole size: 12.4 opens 12, 12.5 opens 13.
    return FontCache::getInstance().getFont(fontFile_, static_cast<int>(fontSize_ + 0.5f));
}

void Label::rebuildTexture() {
    // Cleared before trying, so text that cannot be rasterized is not tried again each frame, only
    // after the next remeasure.
    textureDirty_ = false;
    std::optional<Image> image = rasterizeText(font(), text_);
    if (!image) {
        texture_.reset();
        return;
    }
    if (texture_) {
        texture_->setPixels(image->width, image->height, std::move(image->pixels));
    } else {
        texture_ = Texture2D::createWithPixels("<label>", image->width, image->height, std::move(image->pixels));
    }
}

Vec2 Label::getTextOrigin() const {
    const Size& box = getContentSize();
    float x = 0.0f;
    // In a box 100 wide, text 40 wide starts at 30 when centred and at 60 when right-aligned.
    if (alignment_ == TextHAlignment::Center) x = (box.width - textSize_.width) / 2.0f;
    if (alignment_ == TextHAlignment::Right) x = box.width - textSize_.width;
    return {x, (box.height - textSize_.height) / 2.0f};
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    if (textureDirty_) rebuildTexture();
    if (!texture_) return;
    Quad quad = makeQuad(state.transform, Rect{getTextOrigin(), textSize_}, wholeTexture(),
                         premultipliedColor(state.color, state.opacity));
    renderer.drawQuads(texture_.get(), nullptr, {&quad, 1});
}

Node* Label::clone() const {
    Label* copy = createWithTTF(text_, fontFile_, fontSize_);
    if (!copy) return nullptr;
    copySettingsTo(*copy);
    copy->alignment_ = alignment_;
    // copySettingsTo does not carry dimensions_; setting them here also measures the content size
    // again.
    copy->setDimensions(dimensions_.width, dimensions_.height);
    return copy;
}

} // namespace engine
