#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A line of TrueType text as a widget. It takes the measured size of its
// text unless a custom size is set, which becomes the text's box (the text
// sits in it by the horizontal alignment, vertically centred).
class Text : public Widget {
public:
    // `fontFile` is found through FileUtils ("calibri.ttf"); `fontSize` in pixels.
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);

    // Overwrites the text (UTF-8).
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return label_->getFontFile(); }
    void setFontSize(float fontSize);
    float getFontSize() const { return label_->getFontSize(); }
    // White by default; tints the glyphs on top of the node's own colour.
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    Color4B getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    // The text's own measured size, whatever the box.
    Size getAutoRenderSize() const { return label_->getTextSize(); }

    Label* getVirtualRenderer() const { return label_.get(); }

    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    Text() = default;
    using Widget::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize);
    void onSizeChanged() override;
    void drawRenderers(Renderer& renderer, const DrawState& state) override;

private:
    void remeasure();

    RefPtr<Label> label_;
};

} // namespace engine::ui
