#pragma once

#include "services/TsvSceneManage.h"

namespace engine {
class Scene;
}

// A new scene for a route, through that scene's createScene factory; none
// for an identifier whose scene is not part of the game (yet).
engine::Scene* createSceneFor(TsvSceneManage scene);

// The first scene of the game, shown while the content loads.
engine::Scene* createLoadingScene();
