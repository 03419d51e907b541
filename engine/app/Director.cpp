/*
 * Drives the game one frame at a time through a single instance made on first use. mainLoop()
 * measures the step on the clock, stepFrame() takes it from the caller, and both lead to frame()
 * unless animation is stopped. Touches and keys wait in pending_ until they are dispatched, in
 * order of arrival. A scene change takes effect at once, yet the old scene stays allocated until
 * the release pool clears, so a handler that asked for the change can still return into it.
 */
#include "engine/app/Director.h"

#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

std::unique_ptr<Director>& instanceSlot() {
    static std::unique_ptr<Director> director;
    return director;
}

} // namespace

Director& Director::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<Director>();
    return *slot;
}

bool Director::hasInstance() { return instanceSlot() != nullptr; }

void Director::resetInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        AutoreleasePool::getInstance().clear();
        return;
    }
    // This only hands the scene to the release pool; the clear below lets go of it while the
    // scheduler, action manager and dispatcher still exist. The slot is emptied last, so
    // destructors that call getInstance() until then reach this director and do not make a new
    // one.
    slot->leaveRunningScene();
    slot->view_.reset();
    AutoreleasePool::getInstance().clear();
    slot->actionManager_.removeAllActions();
    slot->scheduler_.unscheduleAll();
    slot->eventDispatcher_.removeAllEventListeners();
    slot.reset();
}

Director::Director() : clock_(std::make_unique<SteadyClock>()) {}

Director::~Director() = default;

void Director::leaveRunningScene() {
    if (!runningScene_) return;
    // Keeps the scene alive through onExit() and cleanup(), during which getRunningScene() already
    // returns null.
    RefPtr<Scene> old = runningScene_;
    runningScene_.reset();
    eventDispatcher_.setSceneRoot(nullptr);
    if (old->isRunning()) old->onExit();
    old->cleanup();
    // Released with the frame's pool: the caller may still be inside one of
    // the old scene's handlers.
    old->retain();
    old->autorelease();
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == runningScene_.get()) return;
    // Held first, because the old scene's exit may drop the last other reference to the new one.
    RefPtr<Scene> next(scene);
    leaveRunningScene();
    runningScene_ = next;
    eventDispatcher_.setSceneRoot(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    if (sceneObserver_) sceneObserver_(scene);
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    // The clock runs on while the loop is stopped. Without this flag a ten second pause would
    // reach timers and actions as one step of 10.
    firstFrame_ = true;
}

void Director::setOpenGLView(GLView* view) { view_ = view; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size{1280.0f, 720.0f}; }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(0, 0); }

void Director::setClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    // A reading of the new clock cannot be compared with lastFrameTime_, which came from the old
    // one.
    firstFrame_ = true;
}

void Director::mainLoop() {
    if (!animating_) return;
    double now = clock_->now();
    double dt = firstFrame_ ? interval_ : now - lastFrameTime_;
    firstFrame_ = false;
    lastFrameTime_ = now;
    // A manual clock can be set back: from 5.0 to 3.0 gives -2, passed on as 0.
    frame(static_cast<float>(dt < 0.0 ? 0.0 : dt));
}

void Director::stepFrame(float dt) {
    if (!animating_) return;
    frame(dt);
}

void Director::frame(float dt) {
    runFramePumps();
    dispatchPendingInput();
    scheduler_.update(dt);
    actionManager_.update(dt);
    playTime_ += dt;
    if (inputPoll_) inputPoll_();
    drawScene();
    ++totalFrames_;
    // Must come last: objects autoreleased during the frame, such as a replaced scene, may be in
    // use by any step above.
    AutoreleasePool::getInstance().clear();
}

void Director::setFramePump(const void* owner, FramePump pump) {
    auto it = std::find_if(pumps_.begin(), pumps_.end(), [owner](const auto& entry) { return entry.first == owner; });
    if (it != pumps_.end()) {
        // Also revives an entry that was emptied earlier in the same run, in its old place.
        it->second = std::move(pump);
    } else {
        pumps_.emplace_back(owner, std::move(pump));
    }
}

void Director::removeFramePump(const void* owner) {
    for (auto& entry : pumps_) {
        // Emptied, not erased, while the list is being run.
        if (entry.first == owner) entry.second = nullptr;
    }
    if (!pumping_) {
        std::erase_if(pumps_, [](const auto& entry) { return !entry.second; });
    }
}

void Director::runFramePumps() {
    pumping_ = true;
    // By index and by copy: a pump may register or remove pumps.
    for (std::size_t i = 0; i < pumps_.size(); ++i) {
        // Registering can move the vector's storage and a pump may replace itself, so the copy is
        // what stays valid during the call. A pump added during the run is reached in the same
        // pass, since the size is read again each time.
        FramePump pump = pumps_[i].second;
        if (pump) pump();
    }
    pumping_ = false;
    std::erase_if(pumps_, [](const auto& entry) { return !entry.second; });
}

void Director::drawScene() {
    // Without a renderer the frame still updates and is counted, but nothing is drawn or swapped.
    if (!renderer_) return;
    renderer_->beginFrame(getVisibleSize());
    if (runningScene_) runningScene_->visit(*renderer_, DrawState{});
    renderer_->endFrame();
    if (view_) view_->swapBuffers();
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& designLocation) {
    // The time is taken on arrival, so a touch dispatched a frame later still reports when it was
    // queued.
    pending_.push_back({false, phase, id, designLocation, KeyCode::None, false, clock_->now()});
}

void Director::queueKey(KeyCode code, bool pressed) {
    pending_.push_back({true, TouchPhase::Began, 0, {0, 0}, code, pressed, clock_->now()});
}

void Director::dispatchPendingInput() {
    // Handlers may queue more input (the headless driver's taps); take it in turn.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Copied because a handler that queues input can reallocate pending_.
        PendingInput input = pending_[i];
        if (input.isKey) {
            eventDispatcher_.handleKey(input.key, input.pressed);
        } else {
            eventDispatcher_.handleTouch(input.phase, input.id, input.location, input.time);
        }
    }
    pending_.clear();
}

} // namespace engine
