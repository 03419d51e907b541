/*
 * Wraps the descendant search so that a null parent and an unknown name end alike: null and one
 * log line.
 */
#include "scenes/LayoutNodes.h"

engine::Node* findLayoutNode(const engine::Node* parent, const std::string& name, std::string_view tag) {
    engine::Node* node = parent ? parent->findDescendantByName(name) : nullptr;
    if (!node) engine::log(tag, "layout node \"" + name + "\" is missing; the scene goes on without it");
    return node;
}
