#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node that covers the visible area; scenes and dialogs are layers.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace engine
