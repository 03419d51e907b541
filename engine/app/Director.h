#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/app/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GLView;
class Renderer;
class Scene;

// Runs the frame loop: input, timers, actions, drawing, then the release pool.
// Exactly one scene runs at a time.
class Director {
public:
    static Director& getInstance();
    static bool hasInstance();
    // Ends the running scene, drains the release pool and forgets every
    // listener, timer and action (tests, shutdown).
    static void resetInstance();

    void runWithScene(Scene* scene);
    // At once: the old scene leaves the stage (exit, clean-up) and is released
    // at the end of the frame; the new one enters.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    using SceneObserver = std::function<void(Scene*)>;
    void setSceneObserver(SceneObserver observer) { sceneObserver_ = std::move(observer); }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Stops the frame loop: no updates, no draws; actions and timers stand still.
    void stopAnimation();
    // Starts it again; the first frame then steps by one interval.
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }

    void setClock(std::unique_ptr<Clock> clock);
    Clock& getClock() { return *clock_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // Main-thread work run at the start of every frame, before input, in the
    // order first registered: services finishing asynchronous loads. Keyed by
    // owner: setting again replaces that owner's pump and keeps its place.
    using FramePump = std::function<void()>;
    void setFramePump(const void* owner, FramePump pump);
    void removeFramePump(const void* owner);

    // One frame with the time since the last frame on the clock.
    void mainLoop();
    // One frame of exactly `dt` seconds (tests and the headless driver).
    void stepFrame(float dt);
    void drawScene();
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getPlayTime() const { return playTime_; }

    // Input arrives between frames; it is dispatched at once by the backend
    // (dispatchPendingInput) or at the start of the next frame at the latest.
    void queueTouch(TouchPhase phase, int id, const Vec2& designLocation);
    void queueKey(KeyCode code, bool pressed);
    void dispatchPendingInput();
    std::size_t getPendingInputCount() const { return pending_.size(); }
    // Run inside each frame after its updates, before the scene is drawn, so
    // input that arrived during the updates is served before the draw and
    // the swap rather than after them. Only for serving input (the backend's
    // event pump); none by default, as headless.
    using InputPoll = std::function<void()>;
    void setInputPoll(InputPoll poll) { inputPoll_ = std::move(poll); }

    // Asks the backend's loop to end after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    struct PendingInput {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        KeyCode key;
        bool pressed;
        double time;
    };
    void frame(float dt);
    void runFramePumps();
    void leaveRunningScene();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    RefPtr<Scene> runningScene_;
    RefPtr<GLView> view_;
    std::unique_ptr<Clock> clock_;
    Renderer* renderer_ = nullptr;
    SceneObserver sceneObserver_;
    std::vector<PendingInput> pending_;
    InputPoll inputPoll_;
    std::vector<std::pair<const void*, FramePump>> pumps_;
    bool pumping_ = false;
    double interval_ = 1.0 / 60.0;
    double lastFrameTime_ = 0.0;
    bool firstFrame_ = true;
    bool animating_ = true;
    bool endRequested_ = false;
    std::uint64_t totalFrames_ = 0;
    double playTime_ = 0.0;
};

} // namespace engine
