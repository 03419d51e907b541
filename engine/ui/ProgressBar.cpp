/*
 * Adds a track behind the loading bar, drawn first so that the bar lies over it. The base class
 * lays out the bar, and onSizeChanged extends that by fitting the track to the same content size.
 * Loading a track builds a new renderer, which then has to be fitted again.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/base/Create.h"
#include "engine/ui/PictureFit.h"

namespace engine::ui {

ProgressBar* ProgressBar::create() { return createInitialized<ProgressBar>(); }

ProgressBar* ProgressBar::create(const std::string& backgroundFrame, const std::string& barFrame, float percent) {
    ProgressBar* bar = create();
    if (!bar) return nullptr;
    // The bar goes first so that the track, when it has a picture, has the last say on the
    // widget's size.
    bar->loadTexture(barFrame);
    bar->loadBackgroundTexture(backgroundFrame);
    bar->setPercent(percent);
    return bar;
}

bool ProgressBar::init() {
    if (!LoadingBar::init()) return false;
    background_ = Scale9Sprite::create();
    return background_ != nullptr;
}

void ProgressBar::loadBackgroundTexture(const std::string& frameName) {
    backgroundName_ = frameName;
    background_ = makePicture(frameName, backgroundInsets_);
    const Size track = pictureSize(*background_);
    if (track.width > 0 && track.height > 0) {
        adaptSize(track);
    } else {
        // With no track size to adopt, the widget keeps its size, but the new renderer still needs
        // fitting.
        onSizeChanged();
    }
}

void ProgressBar::setBackgroundScale9Enabled(bool enabled) {
    backgroundScale9_ = enabled;
    onSizeChanged();
}

void ProgressBar::setBackgroundCapInsets(const Rect& insets) {
    backgroundInsets_ = insets;
    background_->setCapInsets(insets);
}

void ProgressBar::onSizeChanged() {
    LoadingBar::onSizeChanged();
    // The base init runs before the track renderer exists, hence the check.
    if (background_) fitPicture(*background_, getContentSize(), backgroundScale9_);
}

void ProgressBar::drawRenderers(Renderer& renderer, const DrawState& state) {
    if (!backgroundName_.empty()) background_->visit(renderer, state);
    LoadingBar::drawRenderers(renderer, state);
}

Node* ProgressBar::clone() const {
    ProgressBar* copy = create();
    if (!copy) return nullptr;
    // Both fields must be in place before loadBackgroundTexture, which builds and fits the track
    // from them.
    copy->backgroundScale9_ = backgroundScale9_;
    copy->backgroundInsets_ = backgroundInsets_;
    copyBarSettingsTo(*copy);
    copy->loadBackgroundTexture(backgroundName_);
    copy->onSizeChanged();
    return copy;
}

} // namespace engine::ui
