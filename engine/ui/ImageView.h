#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A picture as a widget. Its renderer is a nine-slice sprite; without
// nine-slicing it keeps the picture's proportions of slices and is simply
// stretched to the widget's size.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& frameName);

    bool init() override;

    // Replaces the picture (a sprite-frame name). Without a custom size the
    // widget takes its size.
    void loadTexture(const std::string& frameName);
    const std::string& getTextureName() const { return frameName_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    // The nine-slice renderer.
    Scale9Sprite* getVirtualRenderer() const { return renderer_.get(); }
    // The sprite that draws the picture (for shaders such as the grey one).
    // Our nine-slice sprite draws its picture itself, so this is the renderer.
    Sprite* getInnerSprite() const { return renderer_.get(); }

    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    ImageView() = default;
    void onSizeChanged() override;
    void drawRenderers(Renderer& renderer, const DrawState& state) override;

private:
    std::string frameName_;
    RefPtr<Scale9Sprite> renderer_;
    bool scale9_ = false;
    Rect capInsets_;
};

} // namespace engine::ui
