#pragma once

#include "engine/scene/Node.h"

namespace engine::ui {

// A deep copy of a subtree: each node's settings (its clone()) and copies of
// its children in the same order and z-orders; a page view's pages stay
// pages. Running actions, timers and touch states are not copied; widgets
// keep their touch callbacks. A node class without its own clone() copies as
// its nearest ancestor that has one. Autoreleased.
Node* cloneTree(const Node& node);

} // namespace engine::ui
