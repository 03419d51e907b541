/*
 * Resets the singletons one after another, in an order that matters. The director goes first, so
 * the running scene exits and the release pool drains while the caches its nodes may use still
 * exist.
 */
#include "engine/app/EngineReset.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/animation/ArmaturePool.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/FontCache.h"
#include "engine/renderer/ShaderCache.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

void resetEngine() {
    Director::resetInstance();
    SpriteFrameCache::resetInstance();
    TextureCache::resetInstance();
    // Kept armatures go before the manager of the data they were built from.
    ArmaturePool::resetInstance();
    ArmatureDataManager::resetInstance();
    FontCache::resetInstance();
    ShaderCache::resetInstance();
    // Drained a second time for anything the cache resets above have autoreleased.
    AutoreleasePool::getInstance().clear();
    AudioEngine::resetInstance();
    JavaBridgeHost::resetInstance();
    KeyValueStore::resetInstance();
    FileUtils::resetInstance();
    resetLogOnce();
}

} // namespace engine
