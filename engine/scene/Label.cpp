#include "engine/scene/Label.h"

#include "engine/renderer/FontCache.h"

#include <SDL_ttf.h>

#include <new>

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    auto* label = new (std::nothrow) Label();
    if (!label) return nullptr;
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->remeasure();
    label->autorelease();
    return label;
}

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label::~Label() = default;

void Label::setString(const std::string& text) {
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
    textSize_ = {};
    TTF_Font* font = FontCache::getInstance().getFont(fontFile_, static_cast<int>(fontSize_ + 0.5f));
    if (font && !text_.empty()) {
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font, text_.c_str(), &w, &h) == 0) {
            textSize_ = {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
        }
    }
    setContentSize({dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                    dimensions_.height > 0 ? dimensions_.height : textSize_.height});
}

void Label::rebuildTexture() { textureDirty_ = false; }

void Label::draw(Renderer&, const DrawState&) {}

Node* Label::clone() const {
    Label* copy = createWithTTF(text_, fontFile_, fontSize_);
    if (!copy) return nullptr;
    copySettingsTo(*copy);
    copy->alignment_ = alignment_;
    copy->setDimensions(dimensions_.width, dimensions_.height);
    return copy;
}

} // namespace engine
