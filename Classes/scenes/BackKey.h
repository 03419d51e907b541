#pragma once

#include <functional>

namespace engine {
class Node;
}

// Calls `onRelease` when the back key (Escape on a keyboard) is let go while
// `owner` is in the running scene; presses and other keys are ignored. The
// listener goes away with `owner`. Scenes call this each time they become the
// running scene.
void listenForBackKey(engine::Node* owner, std::function<void()> onRelease);
