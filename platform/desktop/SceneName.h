#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace desktop {

// The class name of the layer the game made a scene from ("Home",
// "LevelSelect"); empty for none.
std::string sceneName(const engine::Scene* scene);

} // namespace desktop
