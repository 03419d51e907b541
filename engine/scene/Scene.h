#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director runs; as large as the visible area.
class Scene : public Node {
public:
    static Scene* create();
    // A new scene holding `content` (a scene's layer); an empty one when
    // `content` is none.
    static Scene* createWith(Node* content);
    bool init() override;
};

} // namespace engine
