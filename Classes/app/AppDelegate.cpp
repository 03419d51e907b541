/*
 * Gets the engine ready for the game and hands control to the loading scene. Resource folders are
 * registered before anything is loaded by bare name, ahead of the window for the prefetch and
 * again at launch. Launch then sets up the view, the frame interval and the scene factory, in that
 * order, before the first scene runs; later background and foreground events stop and restart the
 * animation.
 */
#include "app/AppDelegate.h"

#include "app/SearchPaths.h"
#include "scenes/Loading.h"
#include "scenes/ProgressNotice.h"
#include "scenes/SceneFactory.h"
#include "services/Manager.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;

// Adding a folder again changes nothing.
void addResourceSearchPaths() {
    auto& files = engine::FileUtils::getInstance();
    for (const char* folder : kResourceSearchFolders) files.addSearchPath(folder);
}

} // namespace

void AppDelegate::initGLContextAttrs() { engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

void AppDelegate::applicationWillOpenWindow() {
    addResourceSearchPaths();
    Loading::prefetchLoads();
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = engine::Director::getInstance();
    engine::GLView* view = director.getOpenGLView();
    // A view the director already holds is kept, so one is created only when none is set.
    if (!view) {
        view = engine::GLView::create("tessavo");
        director.setOpenGLView(view);
    }
    director.setAnimationInterval(1.0 / 60.0);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    // Repeated here so that launch does not depend on applicationWillOpenWindow having run.
    addResourceSearchPaths();
    Manager::setSceneFactory(createSceneFor);
    director.runWithScene(createLoadingScene());
    // After the first scene runs, so a store that failed before now has a place to say so.
    engine::KeyValueStore::getInstance().setProblemObserver(showProgressNotice);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance().startAnimation(); }
