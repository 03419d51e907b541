/*
 * Runs frames by due time and applies input in the gaps between them. run() alternates the
 * director's mainLoop with pumpEventsUntil, which passes each SDL event through handle to the
 * translator and on to apply. The constructor hangs the same pump on the view's wait before the
 * swap and on the director's input poll, so events can also be applied in the middle of mainLoop.
 * Both hooks capture this loop, so the session has to outlive it.
 */
#include "platform/desktop/DesktopLoop.h"

#include "platform/desktop/FrameSchedule.h"
#include "platform/desktop/RenderSession.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/QuitRequest.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace desktop {
namespace {

// How long one look for input lasts while a frame renders.
constexpr double kRenderingPoll = 0.0002;

} // namespace

DesktopLoop::DesktopLoop(RenderSession& session, engine::Application* application, const engine::QuitRequest* quit)
    : session_(session), application_(application), quitRequest_(quit),
      translator_(SDL_GetWindowID(session.getView().getWindow())) {
    translated_.reserve(8);
    // A frame renders on the GPU's time; input that comes meanwhile is
    // served at once rather than after the swap.
    session_.getView().setWhileRendering([this] { pumpEventsUntil(now() + kRenderingPoll); });
    // And input that came during the frame's updates is served before the draw.
    engine::Director::getInstance().setInputPoll([this] { pumpEventsUntil(0.0); });
}

// Clears both hooks, which would otherwise call into a destroyed loop. The director is asked for
// only if it still exists.
DesktopLoop::~DesktopLoop() {
    session_.getView().setWhileRendering({});
    if (engine::Director::hasInstance()) engine::Director::getInstance().setInputPoll({});
}

double DesktopLoop::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool DesktopLoop::isQuitting() const {
    return quit_ || (quitRequest_ && quitRequest_->isPosted()) || engine::Director::getInstance().isEndRequested();
}

// The geometry is read afresh for each event, since an earlier event in the same burst may have
// resized the window or toggled fullscreen.
void DesktopLoop::handle(const SDL_Event& event) {
    ViewGeometry view;
    view.windowSize = session_.getView().getFrameSize();
    view.designSize = session_.getView().getDesignResolutionSize();
    translated_.clear();
    translator_.translate(event, view, translated_);
    for (const AppEvent& e : translated_) apply(e);
}

void DesktopLoop::apply(const AppEvent& event) {
    auto& director = engine::Director::getInstance();
    switch (event.kind) {
    case AppEvent::Kind::Touch:
        director.queueTouch(event.phase, event.id, event.location);
        director.dispatchPendingInput();
        break;
    case AppEvent::Kind::Key:
        director.queueKey(event.key, event.pressed);
        director.dispatchPendingInput();
        break;
    case AppEvent::Kind::EnterBackground:
        if (application_) {
            application_->applicationDidEnterBackground();
        } else {
            director.stopAnimation();
        }
        break;
    case AppEvent::Kind::EnterForeground:
        if (application_) {
            application_->applicationWillEnterForeground();
        } else {
            director.startAnimation();
        }
        break;
    case AppEvent::Kind::ToggleFullscreen:
        session_.getView().toggleFullscreen();
        session_.syncWithWindow();
        break;
    case AppEvent::Kind::Resized:
        session_.syncWithWindow();
        break;
    case AppEvent::Kind::Quit:
        quit_ = true;
        break;
    }
}

// The deadline bounds only the waiting. Once an event arrives, everything already queued is
// drained without looking at the clock, so a burst can run past it. Quitting is checked before
// each event, and whatever follows a quit stays in SDL's queue.
void DesktopLoop::pumpEventsUntil(double deadline) {
    SDL_Event event;
    while (!isQuitting()) {
        if (!waiter_.waitUntil(deadline, event)) return;
        handle(event);
        while (!isQuitting() && SDL_PollEvent(&event)) handle(event);
    }
}

int DesktopLoop::run() {
    auto& director = engine::Director::getInstance();
    double nextFrame = now();
    SDL_Event event;
    while (!isQuitting()) {
        if (!director.isAnimating()) {
            // Background: nothing runs until an event brings the game back.
            if (SDL_WaitEvent(&event)) handle(event);
            // Restarting the schedule here makes the first frame after the return due at once, and
            // the time spent in the background does not count as lateness.
            nextFrame = now();
            continue;
        }
        // With nextFrame at 10.000 and the clock at 9.990, the loop pumps events for up to 10 ms,
        // then comes round and draws. An event that stops the animation meanwhile takes effect at
        // the top of the next pass.
        if (now() >= nextFrame) {
            director.mainLoop();
            if (frameObserver_) frameObserver_();
            nextFrame = nextFrameDue(nextFrame, director.getAnimationInterval(), now());
            continue;
        }
        pumpEventsUntil(nextFrame);
    }
    return 0;
}

} // namespace desktop
