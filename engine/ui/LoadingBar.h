#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A bar that shows a share of its picture: `percent` (0..100) of its width,
// growing from the left edge or, with Direction::Right, from the right one.
// Without nine-slicing the picture is cut (the uncovered part is not drawn);
// with it, the bar's visible part is stretched and keeps its caps.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& frameName, float percent = 100.0f);

    bool init() override;

    // The bar's picture (a sprite-frame name). Without a custom size the bar
    // takes its size.
    void loadTexture(const std::string& frameName);
    const std::string& getTextureName() const { return frameName_; }
    // Clamped to 0..100; 100 by default.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }

    // The covered part of the bar, in its own space.
    Rect getBarRect() const;
    // What draws the covered part: a sprite of the cut picture, or the
    // nine-slice renderer when nine-slicing is on.
    Sprite* getBarRenderer() const;

    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    LoadingBar() = default;
    void onSizeChanged() override;
    void drawRenderers(Renderer& renderer, const DrawState& state) override;
    void copyBarSettingsTo(LoadingBar& target) const;

private:
    void layoutBar();

    std::string frameName_;
    RefPtr<SpriteFrame> fullFrame_;  // the whole picture; none if missing
    RefPtr<Sprite> cutBar_;          // without nine-slicing
    RefPtr<Scale9Sprite> slicedBar_; // with nine-slicing
    float percent_ = 100.0f;
    Direction direction_ = Direction::Left;
    bool scale9_ = false;
    Rect capInsets_;
};

} // namespace engine::ui
