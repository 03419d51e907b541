#include "engine/scene/Layer.h"

#include "engine/app/Director.h"

#include <new>

namespace engine {

Layer* Layer::create() {
    auto* layer = new (std::nothrow) Layer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
