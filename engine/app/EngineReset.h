#pragma once

namespace engine {

// Puts every engine singleton back to its fresh state: the director (running
// scene, timers, actions, listeners), the release pool, caches, files, store,
// audio. Tests call it between cases.
void resetEngine();

} // namespace engine
