/*
 * Maps a route to the factory of its scene class, building a new scene on every call and keeping
 * none.
 */
#include "scenes/SceneFactory.h"

#include "scenes/End.h"
#include "scenes/Game.h"
#include "scenes/Help.h"
#include "scenes/Home.h"
#include "scenes/LevelSelect.h"
#include "scenes/Loading.h"

#include "engine/scene/Scene.h"

engine::Scene* createSceneFor(TsvSceneManage scene) {
    switch (scene) {
    case TsvSceneManage::Home:
        return Home::createScene();
    case TsvSceneManage::Game:
        return Game::createScene();
    case TsvSceneManage::LevelSelect:
        return LevelSelect::createScene();
    case TsvSceneManage::Help:
        return Help::createScene();
    case TsvSceneManage::End:
        return End::createScene();
    }
    // Reached by a value without a case above, so callers must be ready for null. Leaving out a
    // default label lets compilers warn about an enumerator that has no case.
    return nullptr;
}

engine::Scene* createLoadingScene() { return Loading::createScene(); }
