// A sprite sheet's way into video memory on the frame that first draws it:
// its decoded pixels uploaded whole, or its packed pixels unpacked band by
// band into the texture (the sheets that wait packed until a scene shows
// them), in the same run so the ratio holds on a loaded machine. Main-thread
// CPU time, Mesa's llvmpipe off screen. And what packing costs on a loader
// thread, and the bytes kept while a sheet waits.
#include "headless/GameHarness.h"
#include "platform/desktop/RenderSession.h"
#include "services/Manager.h"

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/PackedPixels.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string sheetPath(const char* name) {
    return (std::filesystem::path(TESSAVO_RESOURCES) / "res" / "texture" / name).string();
}

const char* sheetOf(benchmark::State& state) {
    return state.range(0) == 0 ? "level_select_material.png" : "end_material.png";
}

// range(0): the sheet (0 the carousel's, the largest; 1 the results');
// range(1): 0 decoded pixels, 1 packed.
void BM_FirstDrawOfASheet(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::resetEngine();
    auto session = desktop::RenderSession::openHidden("bench");
    if (!session) {
        state.SkipWithError("no GL context (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    const bool packed = state.range(1) != 0;
    std::string error;
    const auto image = engine::decodeImageFile(sheetPath(sheetOf(state)), error);
    if (!image) {
        state.SkipWithError(error.c_str());
        return;
    }
    const engine::PackedPixels packedPixels = engine::PackedPixels::pack(image->width, image->height, image->pixels);
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<engine::Texture2D> texture(
            packed ? engine::Texture2D::createWithPackedPixels("sheet", packedPixels)
                   : engine::Texture2D::createWithPixels("sheet", image->width, image->height, image->pixels));
        state.ResumeTiming();
        const double start = threadSeconds();
        texture->bind();
        glFinish();
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["MiB"] = static_cast<double>(image->pixels.size()) / (1 << 20);
    state.counters["kept_MiB"] =
        static_cast<double>(packed ? packedPixels.bytes() : image->pixels.size()) / (1 << 20);
    state.SetLabel(std::string(sheetOf(state)) + (packed ? ", packed" : ", decoded pixels"));
    engine::resetEngine();
}
BENCHMARK(BM_FirstDrawOfASheet)
    ->ArgNames({"sheet", "packed"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// On a loader thread: the sheet read and packed a band at a time, or decoded whole.
void BM_ReadSheetPackedOrWhole(benchmark::State& state) {
    const bool packed = state.range(1) != 0;
    const std::string path = sheetPath(sheetOf(state));
    std::size_t kept = 0;
    for (auto _ : state) {
        std::string error;
        if (packed) {
            kept = engine::PackedPixels::packPngFile(path, error).bytes();
        } else {
            const auto image = engine::decodeImageFile(path, error);
            kept = image ? image->pixels.size() : 0;
        }
        if (kept == 0) state.SkipWithError(error.c_str());
    }
    state.counters["kept_MiB"] = static_cast<double>(kept) / (1 << 20);
    state.SetLabel(std::string(sheetOf(state)) + (packed ? ", packed as read" : ", decoded whole"));
}
BENCHMARK(BM_ReadSheetPackedOrWhole)
    ->ArgNames({"sheet", "packed"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The frame that first shows a scene: from Home, Manager's change of scene
// (the new scene built) and the frame that draws it, main-thread CPU. With
// the sheets that wait packed not yet drawn, that frame also unpacks the new
// scene's sheets into video memory (the game's two); with every sheet bound
// beforehand it does not, as when all nine went there during loading. The
// carousel's sheet goes there during loading either way.
// range(0): 0 the carousel, 1 song 22; range(1): 1 every sheet in video memory first.
void BM_FirstFrameOfAScene(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const bool carousel = state.range(0) == 0;
    const bool allUploaded = state.range(1) != 0;
    double total = 0.0;
    for (auto _ : state) {
        sim::CommonOptions common;
        common.resources = TESSAVO_RESOURCES;
        common.seed = 1;
        sim::GameHarness harness(common);
        auto session = desktop::RenderSession::openHidden("bench");
        if (!session) {
            state.SkipWithError("no GL context (try SDL_VIDEODRIVER=offscreen)");
            return;
        }
        harness.launch();
        harness.stepUntilScene("Home", 600);
        harness.step(30);
        engine::setLogSink([](std::string_view, std::string_view) {});
        if (allUploaded) {
            for (const char* sheet : {"end_material.png", "function_material.png", "game_material.png",
                                      "level_info_material.png", "level_select_material.png", "state_material.png",
                                      "unlock_material.png"}) {
                if (engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey(sheet)) {
                    texture->bind();
                }
            }
            harness.step(2);
        }
        const double start = threadSeconds();
        if (carousel) {
            Manager::goScene(TsvSceneManage::LevelSelect);
        } else {
            Manager::goGameScene(22);
        }
        harness.runFrame();
        const double seconds = threadSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds;
        engine::setLogSink({});
    }
    state.counters["frame_ms"] = total * 1e3 / static_cast<double>(state.iterations());
    state.SetLabel(std::string(carousel ? "carousel" : "song 22") +
                   (allUploaded ? ", every sheet in video memory first" : ", packed sheets unpacked on this frame"));
}
BENCHMARK(BM_FirstFrameOfAScene)
    ->ArgNames({"song", "uploaded"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
