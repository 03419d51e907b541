/*
 * Keeps a host's list of open dialogs in step with what is shown: opening appends, the close
 * callback erases, and the back key acts on the last entry.
 */
#include "scenes/DialogLayers.h"

#include "scenes/BaseDialogLayer.h"
#include "services/Manager.h"
#include "services/PlayObserver.h"

namespace {

constexpr int kDialogZOrder = 999;

} // namespace

void openDialogLayer(engine::Node& host, DialogLayerList& dialogLayers, BaseDialogLayer* dialog) {
    if (!dialog) return;
    DialogLayerList* list = &dialogLayers;
    dialog->closeCallback = [list](BaseDialogLayer* closing) {
        // Reported before the erase, because the erase drops the list's reference and the dialog's
        // name is still needed here.
        Manager::getPlayObserver().dialogChanged(closing->getDialogName(), false);
        list->eraseObject(closing);
    };
    dialogLayers.pushBack(dialog);
    host.addChild(dialog, kDialogZOrder);
    Manager::getPlayObserver().dialogChanged(dialog->getDialogName(), true);
}

bool closeTopDialogLayer(const DialogLayerList& dialogLayers) {
    if (dialogLayers.empty()) return false;
    dialogLayers.back()->backClick();
    return true;
}
