#pragma once

#include "engine/base/Create.h"
#include "engine/ui/LoadingBar.h"

namespace engine::ui {

// A loading bar over a track: the background picture always shows in full,
// the bar's picture over it by the percentage. Without a custom size the
// widget takes the track's size (or the bar's, while it has no track); both
// pictures are fitted to it.
class ProgressBar : public LoadingBar {
public:
    static ProgressBar* create();
    static ProgressBar* create(const std::string& backgroundFrame, const std::string& barFrame, float percent = 100.0f);

    bool init() override;

    void loadBackgroundTexture(const std::string& frameName);
    const std::string& getBackgroundTextureName() const { return backgroundName_; }
    void setBackgroundScale9Enabled(bool enabled);
    bool isBackgroundScale9Enabled() const { return backgroundScale9_; }
    void setBackgroundCapInsets(const Rect& insets);
    const Rect& getBackgroundCapInsets() const { return backgroundInsets_; }
    Scale9Sprite* getBackgroundRenderer() const { return background_.get(); }

    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    ProgressBar() = default;
    void onSizeChanged() override;
    void drawRenderers(Renderer& renderer, const DrawState& state) override;

private:
    std::string backgroundName_;
    RefPtr<Scale9Sprite> background_;
    bool backgroundScale9_ = false;
    Rect backgroundInsets_;
};

} // namespace engine::ui
