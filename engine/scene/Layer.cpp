/*
 * Creates nodes whose content size is the director's visible size, read once at init.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"

#include "engine/app/Director.h"

namespace engine {

Layer* Layer::create() { return createInitialized<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

} // namespace engine
