#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

// The movement event type that says a movement has played to its end.
inline constexpr int kMovementComplete = 1;

using MovementListener =
    std::function<void(engine::Node* armature, int movementType, const std::string& movementId)>;

// The burst shown where a note was hit: the skeletal animation
// "soundButtonEffect" playing `movement` ("boom", "boom2" or "boom3") once.
// `listener` hears its movement events, completion included; the caller
// adds the effect to the tree.
engine::Node* createNoteHitEffect(const std::string& movement, MovementListener listener);
