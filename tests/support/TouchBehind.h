#pragma once

#include "engine/app/Director.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// A node at the back of a scene that claims every touch reaching it: whether
// something in front let a touch through.
class TouchBehind {
public:
    explicit TouchBehind(engine::Scene& scene) {
        engine::Node* behind = engine::Node::create();
        scene.addChild(behind, -1);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](const engine::Touch&, engine::Event&) {
            heard = true;
            return true;
        };
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, behind);
    }
    TouchBehind(const TouchBehind&) = delete;
    TouchBehind& operator=(const TouchBehind&) = delete;

    bool heard = false;
};

} // namespace testing_support
