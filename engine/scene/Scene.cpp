#include "engine/scene/Scene.h"

#include "engine/app/Director.h"

#include <new>

namespace engine {

Scene* Scene::create() {
    auto* scene = new (std::nothrow) Scene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
