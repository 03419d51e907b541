#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A push button of three sprite-frame pictures: normal, pressed (while a
// claimed touch is over it) and disabled (while not bright). Touch-enabled
// from the start. Without nine-slicing a picture is stretched to the
// button's size; with it, the picture's cap insets keep the corners.
class Button : public Widget {
public:
    enum class State { Normal, Pressed, Disabled };

    static Button* create();
    // Empty pressed or disabled names use the normal picture.
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");

    bool init() override;

    // Replaces all three pictures at once; an empty pressed or disabled name
    // uses the normal picture. Without a custom size the button takes the
    // normal picture's size.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& frameName);
    void loadTexturePressed(const std::string& frameName);
    void loadTextureDisabled(const std::string& frameName);
    const std::string& getNormalFrameName() const { return normalName_; }
    const std::string& getPressedFrameName() const { return pressedName_; }
    const std::string& getDisabledFrameName() const { return disabledName_; }

    // Off by default.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // In the pictures' pixels, the same for all three.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    // Which picture shows now.
    State getDisplayedState() const;
    Scale9Sprite* getRenderer(State state) const;

    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    Button() = default;
    void onSizeChanged() override;
    void drawRenderers(Renderer& renderer, const DrawState& state) override;

private:
    void rebuild(RefPtr<Scale9Sprite>& renderer, const std::string& frameName);
    void fit(Scale9Sprite& renderer) const;

    std::string normalName_;
    std::string pressedName_;  // "": the normal picture
    std::string disabledName_; // "": the normal picture
    RefPtr<Scale9Sprite> normal_;
    RefPtr<Scale9Sprite> pressed_;
    RefPtr<Scale9Sprite> disabled_;
    bool scale9_ = false;
    Rect capInsets_;
};

} // namespace engine::ui
