/*
 * Copies a subtree depth first, so a child already carries its own descendants when it joins its
 * parent's copy.
 */
#include "engine/ui/CloneTree.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

Node* cloneTree(const Node& node) {
    Node* copy = node.clone();
    if (!copy) return nullptr;
    const auto* sourceWidget = dynamic_cast<const Widget*>(&node);
    auto* copyWidget = dynamic_cast<Widget*>(copy);
    for (Node* child : node.getChildren()) {
        Node* childCopy = cloneTree(*child);
        // A child whose clone() gives null is left out together with its whole subtree.
        if (!childCopy) continue;
        if (sourceWidget && copyWidget) {
            copyWidget->addClonedChild(*sourceWidget, *child, childCopy);
        } else {
            copy->addChild(childCopy, child->getLocalZOrder());
        }
    }
    return copy;
}

} // namespace engine::ui
