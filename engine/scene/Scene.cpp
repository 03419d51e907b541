/*
 * Builds scene roots: init sizes the node to the visible area the director reports at that moment,
 * before createWith adds content.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"

#include "engine/app/Director.h"

namespace engine {

Scene* Scene::create() { return createInitialized<Scene>(); }

Scene* Scene::createWith(Node* content) {
    Scene* scene = create();
    if (scene && content) scene->addChild(content);
    return scene;
}

bool Scene::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
