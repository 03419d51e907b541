#pragma once

// Internal to the layout loader: what each "kind" of a layout file makes.

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

struct LayoutKind {
    const char* name;
    // Creates the node and applies the fields of its kind.
    Node* (*make)(LayoutReader& reader);
    // Takes one loaded child; none: addChild with its z-order.
    void (*adopt)(Node& parent, Node* child, int localZOrder) = nullptr;
    // Runs once the children are in (settings that depend on them).
    void (*finish)(Node& node, LayoutReader& reader) = nullptr;
};

// None for a name no kind has.
const LayoutKind* findLayoutKind(const std::string& name);

} // namespace engine
