// The desktop game: a 1280 × 720 resizable window running the game. (The
// renderer's test scenes are in tessavo-sim: screenshot --scene-test NAME.)
#include "platform/desktop/DesktopActivity.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/RenderSession.h"

#include "app/NativeEntry.h"

#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/app/QuitRequest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/bridge/JavaBridgeHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct MainOptions {
    bool fullscreen = false;
};

bool parseOptions(int argc, char** argv, MainOptions& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            options.fullscreen = true;
        } else {
            std::fprintf(stderr, "usage: tessavo [--fullscreen]\n");
            return false;
        }
    }
    return true;
}

int runGame(const MainOptions& options) {
    // No Java side on the desktop: the stand-in activity's back key asks the loop to quit.
    engine::QuitRequest quitRequest;
    engine::JavaBridgeHost::getInstance().setBridge(std::make_unique<desktop::DesktopActivity>(&quitRequest));
    // Falls back to SDL's dummy driver (and says so) when there is no sound card.
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::MixerAudioBackend>());
    tessavoNativeInit(nullptr);
    engine::Application* application = tessavoApplication();
    application->initGLContextAttrs();
    auto session = desktop::RenderSession::open("Tessavo", {});
    if (!session) return 1;
    if (options.fullscreen) {
        session->getView().setFullscreen(true);
        session->syncWithWindow();
    }
    if (!application->applicationDidFinishLaunching()) return 1;
    desktop::DesktopLoop loop(*session, application, &quitRequest);
    int status = loop.run();
    // Scenes, textures and the store go while the GL context is still there.
    engine::resetEngine();
    session.reset();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    MainOptions options;
    if (!parseOptions(argc, argv, options)) return 2;
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    int status = runGame(options);
    SDL_Quit();
    return status;
}
