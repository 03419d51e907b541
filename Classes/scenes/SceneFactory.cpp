#include "scenes/SceneFactory.h"

#include "scenes/Home.h"
#include "scenes/Loading.h"

#include "engine/scene/Scene.h"

engine::Scene* createSceneFor(TsvSceneManage scene) {
    switch (scene) {
    case TsvSceneManage::Home:
        return Home::createScene();
    case TsvSceneManage::Game:
    case TsvSceneManage::LevelSelect:
    case TsvSceneManage::Help:
    case TsvSceneManage::End:
        return nullptr;
    }
    return nullptr;
}

engine::Scene* createLoadingScene() { return Loading::createScene(); }
