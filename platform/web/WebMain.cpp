// The browser game: the same native entry, delegate and scenes as the
// desktop, drawn into the page's canvas, one frame per display refresh. The
// page starts it after the first tap (audio may start only after a gesture),
// with "--autoplay" and "--play-level L" when its address asks for them.
#include "platform/desktop/RenderSession.h"
#include "platform/web/WebActivity.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebProgress.h"

#include "app/NativeEntry.h"

#include "engine/app/Application.h"
#include "engine/app/QuitRequest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/CharConv.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The browser plays through a script processor, which must be fed in time
// on the main thread; smaller buffers crackle on phones (see README).
constexpr int kAudioBufferFrames = 1024;

web::WebLoop::Options parseOptions(int argc, char** argv) {
    web::WebLoop::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--play-level" && i + 1 < argc) {
            const std::string_view number = argv[++i];
            int level = 0;
            auto [end, ec] = engine::fromChars(number.data(), number.data() + number.size(), level);
            if (ec == std::errc() && end == number.data() + number.size() && level >= 1 && level <= 25) {
                options.playLevel = level;
            } else {
                engine::log("web", "ignoring --play-level " + std::string(number) + ": songs are 1 to 25");
            }
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("web", std::string("SDL does not start: ") + SDL_GetError());
        return 1;
    }
    // Lives as long as the page, as the loop that answers it.
    static engine::QuitRequest quitRequest;
    engine::JavaBridgeHost::getInstance().setBridge(std::make_unique<web::WebActivity>(&quitRequest));
    engine::MixerAudioBackend::Options audio;
    audio.bufferFrames = kAudioBufferFrames;
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::MixerAudioBackend>(audio));
    web::keepProgressInIndexedDb();
    tessavoNativeInit(nullptr);
    engine::Application* application = tessavoApplication();
    application->initGLContextAttrs();
    desktop::DesktopGLView::Options window;
    window.vsync = false; // the browser paces frames
    // Lives as long as the page: the frame loop never returns.
    static std::unique_ptr<desktop::RenderSession> session = desktop::RenderSession::open("Tessavo", window);
    if (!session) return 1;
    if (!application->applicationDidFinishLaunching()) return 1;
    static web::WebLoop loop(*session, application, parseOptions(argc, argv), &quitRequest);
    loop.start();
}
