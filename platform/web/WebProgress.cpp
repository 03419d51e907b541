#include "platform/web/WebProgress.h"

#include "engine/storage/KeyValueStore.h"

#include <emscripten.h>

namespace web {

void keepProgressInIndexedDb() {
    // Not on a timer: a closed tab loses nothing that was committed.
    engine::KeyValueStore::getInstance().setDurableWriteHook(
        [] { EM_ASM(if (Module.tessavoSyncProgress) Module.tessavoSyncProgress();); });
}

} // namespace web
