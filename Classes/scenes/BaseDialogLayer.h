#pragma once

#include "engine/scene/Layer.h"

#include <functional>
#include <string>

namespace engine {
class Action;
}

// A modal dialog over a host scene. Its layout holds "shelter", a cover over
// the whole screen that takes every touch outside the panel, and "bg", the
// panel. Closing tells the host at once, then animates out and removes itself.
class BaseDialogLayer : public engine::Layer {
public:
    using CloseCallback = std::function<void(BaseDialogLayer*)>;

    bool init() override;
    // Asks the dialog to close; the base does nothing. Called by the host's
    // back key for the topmost dialog and by the dialog's own close buttons.
    virtual void backClick() {}
    // What onlookers of the play call the dialog: its class name.
    virtual std::string getDialogName() const { return "BaseDialogLayer"; }

    // Empty until a host opens the dialog; the host forgets the dialog in it.
    CloseCallback closeCallback;

protected:
    BaseDialogLayer() = default;

    // The shared close: tells the host (when it set a callback), fades
    // `shelter` out over 0.3 s and runs `bgExit` on `bg`; when that ends the
    // dialog removes itself. Missing nodes are skipped; without a panel
    // animation the dialog goes once the shelter has faded.
    void closeWithAnimation(engine::Node* shelter, engine::Node* bg, engine::Action* bgExit);
};
