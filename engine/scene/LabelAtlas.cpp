#include "engine/scene/LabelAtlas.h"

#include <new>

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMap, int itemWidth,
                               int itemHeight, char startChar) {
    auto* label = new (std::nothrow) LabelAtlas();
    if (label && label->initWithString(text, charMap, itemWidth, itemHeight, startChar)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMap, int itemWidth,
                                int itemHeight, char startChar) {
    charMap_ = charMap;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_.clear();
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(itemWidth_) * static_cast<float>(text_.size()),
                    static_cast<float>(itemHeight_)});
}

void LabelAtlas::draw(Renderer&, const DrawState&) {}

Node* LabelAtlas::clone() const {
    LabelAtlas* copy = create(text_, charMap_, itemWidth_, itemHeight_, startChar_);
    if (copy) copySettingsTo(*copy);
    return copy;
}

} // namespace engine
