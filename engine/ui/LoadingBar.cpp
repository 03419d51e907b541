/*
 * Shows a percentage of a picture, either by cutting columns off its frame or by resizing a
 * nine-slice renderer. Both renderers exist from init on, and scale9_ picks the one that layoutBar
 * arranges and drawRenderers visits. Percent, direction, mode and size changes all end in
 * layoutBar, which derives the geometry afresh from the fields.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/FrameCut.h"
#include "engine/ui/PictureFit.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() { return createInitialized<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& frameName, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(frameName);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    setAnchorPoint({0.5f, 0.5f});
    cutBar_ = Sprite::create();
    slicedBar_ = Scale9Sprite::create();
    return cutBar_ && slicedBar_;
}

void LoadingBar::loadTexture(const std::string& frameName) {
    frameName_ = frameName;
    fullFrame_ = frameName.empty() ? nullptr : SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // The nine-slice renderer is replaced on each load, so a pointer taken earlier from
    // getBarRenderer may no longer be the one drawn.
    slicedBar_ = makePicture(frameName, capInsets_);
    adaptSize(fullFrame_ ? fullFrame_->getOriginalSize() : Size{});
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
    layoutBar();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    layoutBar();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    layoutBar();
}

void LoadingBar::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    slicedBar_->setCapInsets(insets);
}

// With a width of 200 at 25 percent, 50 is covered: x runs from 0 to 50 for Left and from 150 to
// 200 for Right.
Rect LoadingBar::getBarRect() const {
    const Size size = getContentSize();
    const float covered = size.width * percent_ / 100.0f;
    const float left = direction_ == Direction::Left ? 0.0f : size.width - covered;
    return {{left, 0.0f}, {covered, size.height}};
}

Sprite* LoadingBar::getBarRenderer() const { return scale9_ ? slicedBar_.get() : cutBar_.get(); }

void LoadingBar::onSizeChanged() { layoutBar(); }

void LoadingBar::layoutBar() {
    const Size size = getContentSize();
    const bool fromLeft = direction_ == Direction::Left;
    // Anchoring at the edge the bar grows from keeps that edge still while the width changes.
    const Vec2 anchor{fromLeft ? 0.0f : 1.0f, 0.5f};
    const Vec2 edge{fromLeft ? 0.0f : size.width, size.height / 2};
    const float share = percent_ / 100.0f;
    if (scale9_) {
        slicedBar_->setAnchorPoint(anchor);
        slicedBar_->setPosition(edge);
        // Here the size itself carries the percentage, so the scale stays 1 and the caps are not
        // squeezed.
        slicedBar_->setScale(1.0f);
        slicedBar_->setContentSize({size.width * share, size.height});
        return;
    }
    cutBar_->setAnchorPoint(anchor);
    cutBar_->setPosition(edge);
    if (!fullFrame_) return;
    const Size natural = fullFrame_->getOriginalSize();
    const float covered = natural.width * share;
    const float from = fromLeft ? 0.0f : natural.width - covered;
    cutBar_->setSpriteFrame(cutFrameColumns(*fullFrame_, from, from + covered));
    // The scale compares the widget with the whole picture, not the cut strip, because the strip
    // is already shortened. A 200 wide picture at 25 percent on a 100 wide bar gives a 50 wide
    // strip at scale 0.5, so 25 is covered. The test keeps a zero dimension out of the division.
    if (natural.width > 0 && natural.height > 0) {
        cutBar_->setScale(size.width / natural.width, size.height / natural.height);
    }
}

void LoadingBar::drawRenderers(Renderer& renderer, const DrawState& state) {
    if (percent_ <= 0.0f) return;
    getBarRenderer()->visit(renderer, state);
}

void LoadingBar::copyBarSettingsTo(LoadingBar& target) const {
    // These fields are written directly, before loadTexture, because that builds the nine-slice
    // renderer from capInsets_. The closing layoutBar then applies them all to the copied size.
    target.scale9_ = scale9_;
    target.capInsets_ = capInsets_;
    target.direction_ = direction_;
    target.percent_ = percent_;
    target.loadTexture(frameName_);
    copyWidgetSettingsTo(target);
    target.layoutBar();
}

Node* LoadingBar::clone() const {
    LoadingBar* copy = create();
    if (copy) copyBarSettingsTo(*copy);
    return copy;
}

} // namespace engine::ui
