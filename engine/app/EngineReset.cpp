#include "engine/app/EngineReset.h"

#include "engine/app/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

void resetEngine() {
    Director::resetInstance();
    SpriteFrameCache::resetInstance();
    AutoreleasePool::getInstance().clear();
    resetLogOnce();
}

} // namespace engine
