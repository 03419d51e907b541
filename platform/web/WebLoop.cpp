/*
 * Drives the game from two browser entry points: frame(), called for each display refresh, and the
 * SDL event filter, which applies input on delivery. Both pass events through handle(), which
 * turns page visibility into the minimise and restore events the desktop loop understands. A frame
 * drains events, answers a quit request, lifts a pending bot touch, lets the bot act, runs the
 * director and then looks for a scene change. start() publishes the loop through running() so that
 * code outside can reach it.
 */
#include "platform/web/WebLoop.h"

#include "platform/desktop/RenderSession.h"
#include "platform/headless/GameHarness.h"

#include "services/Manager.h"

#include "engine/app/Director.h"
#include "engine/app/QuitRequest.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <emscripten.h>

namespace web {
namespace {

WebLoop* gRunning = nullptr;

} // namespace

WebLoop::WebLoop(desktop::RenderSession& session, engine::Application* application, Options options,
                 engine::QuitRequest* quit)
    : session_(session), events_(session, application), options_(options), quitRequest_(quit) {}

WebLoop* WebLoop::running() { return gRunning; }

void WebLoop::start() {
    // Set before the browser takes over, because nothing after that call runs.
    gRunning = this;
    // Events reach the game as the browser delivers them, not at the next frame.
    SDL_SetEventFilter(&WebLoop::filterEvent, this);
    // Gives the first frame a real start to measure from; left at 0, its interval would span
    // everything since the clock's origin.
    lastFrameStart_ = emscripten_get_now();
    // The last argument simulates an endless loop: emscripten leaves start() by unwinding the
    // stack, so the code after this call does not run, here or in the caller. The rate 0 means the
    // browser's own refresh.
    emscripten_set_main_loop_arg(&WebLoop::frameThunk, this, 0, 1);
    __builtin_unreachable();
}

void WebLoop::frameThunk(void* loop) { static_cast<WebLoop*>(loop)->frame(); }

int WebLoop::filterEvent(void* loop, SDL_Event* event) {
    static_cast<WebLoop*>(loop)->handle(*event);
    // 0 keeps the event out of SDL's queue; it has been handled, and the poll in frame() would
    // otherwise apply it a second time.
    return 0;
}

void WebLoop::handle(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        events_.handle(event);
        return;
    }
    // The page's visibility is what the desktop's minimising is; focus
    // moves between the page and the browser's own controls all the time.
    SDL_Event remapped = event;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return;
    case SDL_WINDOWEVENT_HIDDEN:
        remapped.window.event = SDL_WINDOWEVENT_MINIMIZED;
        engine::log("web", "page hidden: the game goes to the background");
        break;
    case SDL_WINDOWEVENT_SHOWN:
        remapped.window.event = SDL_WINDOWEVENT_RESTORED;
        engine::log("web", "page shown: the game comes back");
        break;
    default:
        break;
    }
    events_.handle(remapped);
}

void WebLoop::back() {
    auto& director = engine::Director::getInstance();
    // Press and release are dispatched one after the other, so the game has received the press
    // before the release is queued, without waiting for a frame.
    director.queueKey(engine::KeyCode::Back, true);
    director.dispatchPendingInput();
    director.queueKey(engine::KeyCode::Back, false);
    director.dispatchPendingInput();
}

std::string WebLoop::runningSceneName() const {
    return sim::GameHarness::sceneClassName(engine::Director::getInstance().getRunningScene());
}

bool WebLoop::tap(const std::string& nodeName) {
    auto& director = engine::Director::getInstance();
    engine::Node* node = sim::GameHarness::findVisibleNode(director.getRunningScene(), nodeName);
    if (!node) return false;
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    // Only the press is queued now. frame() queues the lift at the same point at its next run, so
    // the two never fall into one director step. There is room for one point, so a second tap
    // before then would replace it.
    director.queueTouch(engine::TouchPhase::Began, 0, centre);
    liftNextFrame_ = centre;
    return true;
}

void WebLoop::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    answerQuitRequest();
    auto& director = engine::Director::getInstance();
    const double start = emscripten_get_now();
    // Updated even while the director is stopped; frameWorkMs_ then keeps the value of the last
    // frame that did work.
    frameIntervalMs_ = start - lastFrameStart_;
    lastFrameStart_ = start;
    if (!director.isAnimating()) return;
    // Comes before the bot acts, so the previous tap has ended before the bot can begin another
    // with the same touch id 0.
    if (liftNextFrame_) {
        director.queueTouch(engine::TouchPhase::Ended, 0, *liftNextFrame_);
        liftNextFrame_.reset();
    }
    if (options_.autoplay) bot_.beforeFrame(*this);
    director.mainLoop();
    frameWorkMs_ = emscripten_get_now() - start;
    noteSceneChange();
}

void WebLoop::answerQuitRequest() {
    if (quitRequest_ && quitRequest_->take()) {
        engine::log("web", "back at Home: a page cannot close itself; the game stays open");
    }
}

void WebLoop::noteSceneChange() {
    const std::string name = runningSceneName();
    if (name == sceneName_) return;
    sceneName_ = name;
    // The browser test waits for these lines.
    engine::log("web", "scene " + name);
    // Applies to the first arrival at Home; songChosen_ stays set, so coming back after the song
    // does not start it again.
    if (options_.playLevel > 0 && !songChosen_ && name == "Home") {
        songChosen_ = true;
        Manager::goGameScene(options_.playLevel);
    }
}

} // namespace web
