#pragma once

#include "platform/desktop/DesktopLoop.h"
#include "platform/headless/AutoplayBot.h"
#include "platform/headless/BotHost.h"

#include "engine/base/Types.h"

#include <SDL_events.h>

#include <optional>
#include <string>

namespace engine {
class Application;
class QuitRequest;
} // namespace engine

namespace desktop {
class RenderSession;
}

namespace web {

// The browser's frame loop: one frame per display refresh, given to the
// browser with emscripten_set_main_loop (requestAnimationFrame). SDL's events
// are translated as on the desktop and applied the moment the browser
// delivers them. The page going hidden or shown is going to the background
// and coming back; window focus changes nothing. A quit request (the back
// key at Home) is answered between frames by keeping the page: it cannot
// close itself. With autoplay the bot plays the songs, as in the headless
// driver.
class WebLoop final : public sim::BotHost {
public:
    struct Options {
        bool autoplay = false;
        int playLevel = 0; // from Home straight into this song; 0: none
    };

    // `quit` is what the activity stand-in posts to; none: nothing is asked.
    WebLoop(desktop::RenderSession& session, engine::Application* application, Options options,
            engine::QuitRequest* quit = nullptr);

    // Hands the frame function to the browser; does not return.
    [[noreturn]] void start();
    // The browser's back button: the back key pressed and released.
    void back();

    // The last frame's work and the time between the last two frames, in ms.
    double getLastFrameWorkMs() const { return frameWorkMs_; }
    double getLastFrameIntervalMs() const { return frameIntervalMs_; }

    std::string runningSceneName() const override;
    bool tap(const std::string& nodeName) override;

    // The loop that start() runs; none before.
    static WebLoop* running();

private:
    static void frameThunk(void* loop);
    static int filterEvent(void* loop, SDL_Event* event);
    void frame();
    void handle(const SDL_Event& event);
    void noteSceneChange();
    void answerQuitRequest();

    desktop::RenderSession& session_;
    desktop::DesktopLoop events_; // translates and applies, as on the desktop
    Options options_;
    engine::QuitRequest* quitRequest_;
    sim::AutoplayBot bot_;
    std::optional<engine::Vec2> liftNextFrame_; // a bot tap's touch 0
    std::string sceneName_;
    bool songChosen_ = false;
    double lastFrameStart_ = 0.0;
    double frameWorkMs_ = 0.0;
    double frameIntervalMs_ = 0.0;
};

} // namespace web
