#pragma once

namespace engine {

// What an armature's animation reports: a movement began, ended (played
// once to its last frame) or finished one more round of a loop.
enum class MovementEventType { Start = 0, Complete = 1, LoopComplete = 2 };

} // namespace engine
