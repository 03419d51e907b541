// The desktop game: a 1280 × 720 resizable window running the game. (The
// renderer's test scenes are in tessavo-sim: screenshot --scene-test NAME.)
// --help lists the options.
#include "platform/desktop/ComposeTable.h"
#include "platform/desktop/DesktopActivity.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/GlVendor.h"
#include "platform/desktop/HeapTuning.h"
#include "platform/desktop/LibraryPreload.h"
#include "platform/desktop/RenderSession.h"
#include "platform/desktop/SceneName.h"
#include "platform/desktop/StartupLog.h"

#include "app/NativeEntry.h"

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/app/QuitRequest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int runGame(const desktop::DesktopOptions& options, desktop::StartupLog& startup) {
    // No Java side on the desktop: the stand-in activity's back key asks the loop to quit.
    engine::QuitRequest quitRequest;
    engine::JavaBridgeHost::getInstance().setBridge(std::make_unique<desktop::DesktopActivity>(&quitRequest));
    tessavoNativeInit(nullptr);
    engine::Application* application = tessavoApplication();
    application->initGLContextAttrs();
    // The sheets' decoders start first: a thread cannot start while another
    // holds the loader's locks, as the preload below does for tens of ms.
    application->applicationWillOpenWindow();
    startup.mark("prefetch-started");
    // Loading the GL driver takes as long as starting SDL's video does; both at once.
    const std::string vendorFolders = environment("__EGL_VENDOR_LIBRARY_DIRS");
    const bool mesa = desktop::glVendorIsMesa(environment("__GLX_VENDOR_LIBRARY_NAME"),
                                              vendorFolders.empty() ? desktop::kDefaultEglVendorFolders : vendorFolders);
    desktop::LibraryPreload preload(desktop::desktopPreloadPlan(environment("SDL_VIDEODRIVER"),
                                                                environment("LIBGL_DRIVERS_PATH"),
                                                                environment("SDL_VIDEO_GL_DRIVER"), mesa));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    startup.mark("sdl-started");
    auto session = desktop::RenderSession::open("Tessavo", {});
    if (!session) return 1;
    startup.mark("window-and-renderer");
    // SDL_mixer and its codecs load while the first scene is built: loaded
    // beside the window, they held its creation up at the loader's lock.
    desktop::LibraryPreload soundPreload(desktop::soundPreloadPlan());
    if (options.fullscreen) {
        session->getView().setFullscreen(true);
        session->syncWithWindow();
    }
    // The second scene starts once the loading scene is done with its decoders;
    // the heap is trimmed at the start of the frame after, once the loading
    // scene and its pictures have gone too (pumps run in the order set).
    static constexpr char kTrim = 0;
    const bool wayland = session->getView().isWayland();
    engine::Director::getInstance().setSceneObserver([&startup, wayland, scenes = 0](engine::Scene* scene) mutable {
        if (startup.isEnabled()) startup.sceneStarted(scene);
        // A Wayland session's test drives the game by taps; nothing outside can see where it is.
        if (wayland) engine::log("window", "shows " + desktop::sceneName(scene));
        if (++scenes != 2) return;
        engine::Director::getInstance().setFramePump(&kTrim, [] {
            desktop::trimHeap();
            engine::Director::getInstance().removeFramePump(&kTrim);
        });
    });
    if (!application->applicationDidFinishLaunching()) return 1;
    // Nothing sounds before the first frame. Falls back to SDL's dummy
    // driver (and says so) when there is no sound card.
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::MixerAudioBackend>());
    startup.mark("launched");
    int status = 0;
    {
        // The loop lets go of the session's view as it ends, so it must end first.
        desktop::DesktopLoop loop(*session, application, &quitRequest);
        if (startup.isEnabled()) loop.setFrameObserver([&startup] { startup.frameSwapped(); });
        status = loop.run();
    }
    // Scenes, textures and the store go while the GL context is still there.
    engine::resetEngine();
    session.reset();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    desktop::StartupLog startup;
    startup.mark("main");
    desktop::tuneHeapForLoaders();
    desktop::leaveComposeTableUnread();
    std::string error;
    const auto options = desktop::parseDesktopOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "tessavo: %s (see tessavo --help)\n", error.c_str());
        return 2;
    }
    if (options->help || options->version) {
        if (options->help) desktop::printDesktopHelp(std::cout);
        if (options->version) desktop::printDesktopVersion(std::cout);
        return 0;
    }
    for (const std::string& ignored : options->ignored) {
        std::fprintf(stderr, "tessavo: ignoring '%s': the game opens no files\n", ignored.c_str());
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Video comes later, beside the preload of its GL driver (runGame).
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    int status = runGame(*options, startup);
    SDL_Quit();
    return status;
}
