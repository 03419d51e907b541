// The browser game: the same native entry, delegate and scenes as the
// desktop, drawn into the page's canvas, one frame per display refresh. The
// page starts it after the first tap (audio may start only after a gesture),
// with the options its address asks for (WebStartOptions).
#include "platform/desktop/RenderSession.h"
#include "platform/web/WebActivity.h"
#include "platform/web/WebChart.h"
#include "platform/web/WebLoop.h"
#include "platform/web/WebProgress.h"
#include "platform/web/WebStartOptions.h"

#include "app/NativeEntry.h"

#include "engine/app/Application.h"
#include "engine/app/QuitRequest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("web", std::string("SDL does not start: ") + SDL_GetError());
        return 1;
    }
    const web::WebStartOptions start = web::WebStartOptions::parse(argc, argv);
    // Lives as long as the page, as the loop that answers it.
    static engine::QuitRequest quitRequest;
    engine::JavaBridgeHost::getInstance().setBridge(std::make_unique<web::WebActivity>(&quitRequest));
    engine::MixerAudioBackend::Options audio;
    audio.bufferFrames = start.audioBufferFrames;
    audio.largestBufferFrames = std::max(audio.largestBufferFrames, start.audioBufferFrames);
    engine::log("web", "audio buffer " + std::to_string(start.audioBufferFrames) + " frames");
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::MixerAudioBackend>(audio));
    web::keepProgressInIndexedDb();
    if (!start.testChart.empty()) web::playTestChartAs(start.testChart, std::max(start.loop.playLevel, 1));
    tessavoNativeInit(nullptr);
    engine::Application* application = tessavoApplication();
    application->initGLContextAttrs();
    desktop::DesktopGLView::Options window;
    window.vsync = false; // the browser paces frames
    // Lives as long as the page: the frame loop never returns.
    static std::unique_ptr<desktop::RenderSession> session = desktop::RenderSession::open("Tessavo", window);
    if (!session) return 1;
    if (!application->applicationDidFinishLaunching()) return 1;
    static web::WebLoop loop(*session, application, start.loop, &quitRequest);
    loop.start();
}
