#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A rectangular panel that can clip its children to its content rectangle
// and draw a background (a solid colour, a picture, or both, picture on top).
// Touch-enabled, it takes every touch that begins over its area and is not
// claimed by something drawn in front, such as the buttons of a dialog over
// its "shelter". Children outside a clipping panel cannot be touched there.
class ClippingPanel : public Widget {
public:
    static ClippingPanel* create();
    bool init() override;

    // On by default.
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }
    // The content rectangle in world space (its axis-aligned bounds).
    Rect getWorldRect() const;

    // A solid fill of the whole panel; off by default.
    void setBackgroundColor(const Color3B& color, std::uint8_t opacity = 255);
    void clearBackgroundColor() { hasColor_ = false; }
    bool hasBackgroundColor() const { return hasColor_; }
    Color3B getBackgroundColor() const { return colorLayer_->getColor(); }
    std::uint8_t getBackgroundColorOpacity() const { return colorLayer_->getOpacity(); }
    // A picture fitted to the panel (sprite-frame name; "" removes it).
    void setBackgroundImage(const std::string& frameName);
    const std::string& getBackgroundImageName() const { return imageName_; }
    void setBackgroundImageScale9Enabled(bool enabled);
    bool isBackgroundImageScale9Enabled() const { return imageScale9_; }
    void setBackgroundImageCapInsets(const Rect& insets);
    const Rect& getBackgroundImageCapInsets() const { return imageInsets_; }

    void visit(Renderer& renderer, const DrawState& parentState) override;
    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    ClippingPanel() = default;
    void onSizeChanged() override;
    void drawRenderers(Renderer& renderer, const DrawState& state) override;
    void copyPanelSettingsTo(ClippingPanel& target) const;

private:
    RefPtr<LayerColor> colorLayer_;
    RefPtr<Scale9Sprite> image_;
    std::string imageName_;
    bool clipping_ = true;
    bool hasColor_ = false;
    bool imageScale9_ = false;
    Rect imageInsets_;
};

} // namespace engine::ui
