#pragma once

#include "scenes/BaseDialogLayer.h"

#include "engine/base/Create.h"
#include "engine/ui/TouchEventType.h"

#include <string>

namespace engine::ui {
class Widget;
}

// The player's level and the experience gathered toward the next one, as
// they stand when the dialog is built. The panel drops in from the top and
// leaves through the bottom.
class LevelInfoDialogLayer : public BaseDialogLayer {
public:
    static LevelInfoDialogLayer* create();
    std::string getDialogName() const override { return "LevelInfoDialogLayer"; }

    bool init() override;
    void backClick() override;
    // The touch callback of "closeButton".
    void buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type);

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    LevelInfoDialogLayer() = default;

private:
    void showProgress();
    void enter();

    engine::Node* rootNode = nullptr;
    engine::ui::Widget* closeButton = nullptr;

    engine::Node* shelter = nullptr;
    engine::Node* bg = nullptr;
    bool isClosing = false;
};
