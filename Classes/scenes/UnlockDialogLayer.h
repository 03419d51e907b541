#pragma once

#include "scenes/BaseDialogLayer.h"

#include "engine/base/Create.h"
#include "engine/ui/TouchEventType.h"

#include <functional>
#include <string>

namespace engine::ui {
class Widget;
}

// Shown for a locked song: the player level that opens it, and the offer to
// open it now for a price in notes. The price is fixed when it is built.
class UnlockDialogLayer : public BaseDialogLayer {
public:
    using UnlockCallback = std::function<void(int level)>;

    // For song `level` (4..25). The caller may set unlockCallback, then opens
    // it with the host's initDialogLayer.
    static UnlockDialogLayer* create(int level);
    std::string getDialogName() const override { return "UnlockDialogLayer"; }

    using BaseDialogLayer::init;
    void backClick() override;
    virtual bool init(int songLevel);

    // The opening fades of the panel and the shelter.
    void initAction();
    // The touch callback of "yesButton" and "noButton".
    void buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type);

    int getPrice() const { return price; }
    int getLevel() const { return level; }

    // Called with the level once the notes are paid and the song is stored
    // as unlocked; empty unless the host sets it.
    UnlockCallback unlockCallback;

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    UnlockDialogLayer() = default;

private:
    void payAndUnlock();

    engine::Node* rootNode = nullptr;
    engine::ui::Widget* yesButton = nullptr;
    engine::ui::Widget* noButton = nullptr;
    int price = 0;
    int level = 0;

    engine::Node* shelter = nullptr;
    engine::Node* bg = nullptr;
    // Set by the first close: a later press must not pay or unlock again.
    bool isClosing = false;
};
