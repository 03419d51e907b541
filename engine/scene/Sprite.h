#pragma once

#include "engine/base/InternedName.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <string_view>

namespace engine {

// A picture: one sprite frame, centred on its position by default. A sprite
// whose frame is missing still exists and simply draws nothing.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* createWithSpriteFrameName(std::string_view frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    // Replaces the picture; the content size becomes the frame's size.
    virtual void setSpriteFrame(std::string_view frameName);
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The name the frame was asked for (kept even when it was missing).
    const std::string& getSpriteFrameName() const { return *frameName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    // Overwrites the program the sprite draws with; none restores the
    // standard position-texture-colour program.
    void setShaderProgram(ShaderProgram* program) { program_ = program; }
    ShaderProgram* getShaderProgram() const { return program_.get(); }

    void draw(Renderer& renderer, const DrawState& state) override;
    Node* clone() const override;

protected:
    void copySpriteSettingsTo(Sprite& target) const;
    // The frame's picture in node space: trimmed frames sit where their
    // offset puts them inside the original size.
    Rect getFrameArea() const;

private:
    RefPtr<SpriteFrame> frame_;
    RefPtr<ShaderProgram> program_;                  // none: the standard program
    const std::string* frameName_ = &internName(""); // interned: sprites come and go by the hundred
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
