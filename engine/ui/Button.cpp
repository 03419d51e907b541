/*
 * Shows one of three pictures according to the widget's state. The load methods record the frame
 * name and build a new sprite; size or scale-9 changes refit the sprites that exist, and drawing
 * visits just the one for the displayed state.
 */
#include "engine/ui/Button.h"

#include "engine/base/Create.h"
#include "engine/ui/PictureFit.h"

namespace engine::ui {

Button* Button::create() { return createInitialized<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    // Normal goes first because the other two loaders read normalName_ when their own name is
    // empty.
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& frameName) {
    normalName_ = frameName;
    rebuild(normal_, frameName);
    // The other states fall back to the normal picture.
    if (pressedName_.empty()) rebuild(pressed_, frameName);
    // The stored name stays empty, so this picture follows later changes of the normal one too.
    if (disabledName_.empty()) rebuild(disabled_, frameName);
    adaptSize(pictureSize(*normal_));
}

void Button::loadTexturePressed(const std::string& frameName) {
    pressedName_ = frameName;
    rebuild(pressed_, frameName.empty() ? normalName_ : frameName);
    fit(*pressed_);
}

void Button::loadTextureDisabled(const std::string& frameName) {
    disabledName_ = frameName;
    rebuild(disabled_, frameName.empty() ? normalName_ : frameName);
    fit(*disabled_);
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    onSizeChanged();
}

void Button::setCapInsets(const Rect& insets) {
    // Kept as well as applied, because rebuild() passes the insets to each new sprite.
    capInsets_ = insets;
    for (auto* r : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (r) r->setCapInsets(insets);
    }
}

Button::State Button::getDisplayedState() const {
    // Disabled wins over pressed: a button that is not bright shows it even while highlighted.
    if (!isBright()) return State::Disabled;
    return isHighlighted() ? State::Pressed : State::Normal;
}

Scale9Sprite* Button::getRenderer(State state) const {
    switch (state) {
    case State::Pressed:
        return pressed_.get();
    case State::Disabled:
        return disabled_.get();
    case State::Normal:
        break;
    }
    return normal_.get();
}

void Button::rebuild(RefPtr<Scale9Sprite>& renderer, const std::string& frameName) {
    // Replaces the sprite object, so a pointer taken earlier from getRenderer() is no longer this
    // button's picture.
    renderer = makePicture(frameName, capInsets_);
}

void Button::fit(Scale9Sprite& renderer) const { fitPicture(renderer, getContentSize(), scale9_); }

void Button::onSizeChanged() {
    for (auto* r : {normal_.get(), pressed_.get(), disabled_.get()}) {
        // A picture that has not been loaded yet is null here.
        if (r) fit(*r);
    }
}

void Button::drawRenderers(Renderer& renderer, const DrawState& state) {
    if (Scale9Sprite* picture = getRenderer(getDisplayedState())) picture->visit(renderer, state);
}

Node* Button::clone() const {
    Button* copy = create();
    if (!copy) return nullptr;
    copy->scale9_ = scale9_;
    copy->capInsets_ = capInsets_;
    // The insets are set before this because the sprites are built with them. Names are copied as
    // they stand, so an empty one still falls back to normal in the copy.
    copy->loadTextures(normalName_, pressedName_, disabledName_);
    copyWidgetSettingsTo(*copy);
    copy->onSizeChanged();
    return copy;
}

} // namespace engine::ui
