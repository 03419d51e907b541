#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// Numbers (or any text) drawn from a character map: a picture of equal cells,
// the first showing `startChar`. It takes the size of its text unless a
// custom size is set; the text sits centred in it.
class TextAtlas : public Widget {
public:
    // `charMap` is a sprite-frame name or a picture file (see LabelAtlas).
    static TextAtlas* create(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                             char startChar);

    // Replaces the map and the text at once.
    void setProperty(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                     char startChar);
    // Overwrites the text.
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    const std::string& getCharMap() const { return label_->getCharMap(); }
    int getItemWidth() const { return label_->getItemWidth(); }
    int getItemHeight() const { return label_->getItemHeight(); }
    char getStartChar() const { return label_->getStartChar(); }

    LabelAtlas* getVirtualRenderer() const { return label_.get(); }

    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    TextAtlas() = default;
    using Widget::init;
    bool init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight, char startChar);
    void onSizeChanged() override;
    void drawRenderers(Renderer& renderer, const DrawState& state) override;

private:
    RefPtr<LabelAtlas> label_;
};

} // namespace engine::ui
