#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Texture2D;
namespace ui {
class LoadingBar;
}
} // namespace engine

// The first scene: loads the nine sprite sheet textures and the hit-effect
// animation in the background behind a bar, then registers the sheets'
// frames, preloads the piano notes (twice, 20 frames apart) and, 40 frames
// after the last load, hands over to the home scene.
class Loading : public engine::Layer {
public:
    // The nine sheet textures and the one animation.
    static constexpr int kTotalLoads = 10;

    static engine::Scene* createScene();
    // Starts decoding the sheets and reading the animation before the scene
    // exists (the platform calls it before the window opens); the scene's own
    // loads then join these.
    static void prefetchLoads();
    // Registers the frames of the nine sheets at once, loading any texture not
    // yet loaded: what the scene does once its loads are in, for tools that
    // look at layouts without running it.
    static void registerSpriteFrames();
    static Loading* create();

    bool init() override;
    void update(float delta) override;
    // Lets its own pictures go: no later scene draws them.
    void onExit() override;

    // Starts the asynchronous loads; each completion calls one of the two
    // callbacks below.
    virtual void loadFile();
    // One texture has loaded, or failed to: either way it counts.
    void loadingPngCallBack(engine::Texture2D* texture);
    // The animation data has loaded; the progress value is not used.
    void loadingArmatureFile(float progress);

    int getLoadedCount() const { return loadedCount; }
    int getFinishedFrames() const { return finishedFrames; }

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    Loading() = default;

private:
    void preloadPianoNotes();

    engine::Node* rootNode = nullptr;
    engine::ui::LoadingBar* loadingBar = nullptr; // none when the layout lacks it
    int loadedCount = 0;                          // asynchronous loads finished so far
    int finishedFrames = 0;                       // frames seen since all loads finished
};
