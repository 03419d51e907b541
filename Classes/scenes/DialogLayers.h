#pragma once

#include "engine/base/RefVector.h"

namespace engine {
class Node;
}

class BaseDialogLayer;

// A host scene's open dialogs in opening order; the last is the topmost.
// The list holds a reference on each until it starts closing.
using DialogLayerList = engine::RefVector<BaseDialogLayer*>;

// What a host's initDialogLayer does: wires the dialog's close callback to
// forget it in `dialogLayers`, lists it, and adds it to `host` above all
// scene content (later dialogs above earlier ones). The callback holds no
// reference on the host; the list must live as long as the dialog's host.
void openDialogLayer(engine::Node& host, DialogLayerList& dialogLayers, BaseDialogLayer* dialog);

// The back-key rule of a host: asks the topmost dialog to close and returns
// true, or returns false when none is open and the scene's default applies.
bool closeTopDialogLayer(const DialogLayerList& dialogLayers);
