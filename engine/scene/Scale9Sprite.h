#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

// A sprite cut into nine slices by its cap insets: corners keep their size,
// edges stretch along one axis and the centre along both, so it can take any
// content size.
class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* createWithSpriteFrameName(std::string_view frameName, const Rect& capInsets);

    // Changes the picture but keeps the content size (a stretched line stays as long).
    void setSpriteFrame(std::string_view frameName) override;
    void setSpriteFrame(SpriteFrame* frame) override;
    // In the frame's pixels: origin is the top-left slice's size, size the centre's.
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void draw(Renderer& renderer, const DrawState& state) override;
    Node* clone() const override;

private:
    Rect capInsets_;
};

} // namespace engine
