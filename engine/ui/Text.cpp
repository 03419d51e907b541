/*
 * Shows a string through a label and keeps the widget's size in step with it. Changing the text,
 * font or font size goes to the label first and is then measured again, since the new extent is
 * known only afterwards. The size flows back through onSizeChanged, which centres the label.
 */
#include "engine/ui/Text.h"

#include "engine/base/Create.h"

namespace engine::ui {

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return createInitialized<Text>(text, fontFile, fontSize);
}

bool Text::init(const std::string& text, const std::string& fontFile, float fontSize) {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    label_ = Label::createWithTTF(text, fontFile, fontSize);
    if (!label_) return false;
    remeasure();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    remeasure();
}

void Text::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    remeasure();
}

void Text::setFontSize(float fontSize) {
    label_->setFontSize(fontSize);
    remeasure();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

// Offers the measured text size to the widget, which takes it unless a custom size is set.
void Text::remeasure() { adaptSize(label_->getTextSize()); }

void Text::onSizeChanged() {
    const Size size = getContentSize();
    // A custom size becomes the label's box; otherwise the label is just centred and its
    // dimensions are left alone.
    if (hasCustomSize()) {
        label_->setDimensions(size.width, size.height);
    }
    label_->setPosition(size.width / 2, size.height / 2);
}

void Text::drawRenderers(Renderer& renderer, const DrawState& state) { label_->visit(renderer, state); }

Node* Text::clone() const {
    // Text and font go through create; colour and alignment are label state and are copied by
    // hand.
    Text* copy = create(label_->getString(), label_->getFontFile(), label_->getFontSize());
    if (!copy) return nullptr;
    copy->label_->setTextColor(label_->getTextColor());
    copy->label_->setHorizontalAlignment(label_->getHorizontalAlignment());
    copyWidgetSettingsTo(*copy);
    copy->onSizeChanged();
    return copy;
}

} // namespace engine::ui
