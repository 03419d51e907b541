/*
 * Shows text through a character-map label that is held beside the widget rather than as its
 * child. Each change goes to the label first, then through adaptSize, which may resize the widget
 * and always ends in onSizeChanged, where the label is placed again.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/base/Create.h"

namespace engine::ui {

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                             char startChar) {
    return createInitialized<TextAtlas>(text, charMap, itemWidth, itemHeight, startChar);
}

bool TextAtlas::init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     char startChar) {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    label_ = LabelAtlas::create(text, charMap, itemWidth, itemHeight, startChar);
    if (!label_) return false;
    label_->setAnchorPoint({0.5f, 0.5f});
    adaptSize(label_->getContentSize());
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                            char startChar) {
    // The same label object is initialised again, so a pointer taken from getVirtualRenderer still
    // refers to it.
    label_->init(text, charMap, itemWidth, itemHeight, startChar);
    label_->setAnchorPoint({0.5f, 0.5f});
    adaptSize(label_->getContentSize());
}

void TextAtlas::setString(const std::string& text) {
    label_->setString(text);
    adaptSize(label_->getContentSize());
}

void TextAtlas::onSizeChanged() {
    const Size size = getContentSize();
    // The label's anchor is its middle, so a 100 by 40 box puts it at (50, 20).
    label_->setPosition(size.width / 2, size.height / 2);
}

void TextAtlas::drawRenderers(Renderer& renderer, const DrawState& state) { label_->visit(renderer, state); }

Node* TextAtlas::clone() const {
    TextAtlas* copy = create(getString(), getCharMap(), getItemWidth(), getItemHeight(), getStartChar());
    if (!copy) return nullptr;
    copyWidgetSettingsTo(*copy);
    // create placed the label for the text's natural size; this fits it to whatever size the copy
    // holds now.
    copy->onSizeChanged();
    return copy;
}

} // namespace engine::ui
