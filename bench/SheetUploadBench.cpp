// A sprite sheet's way into video memory on the frame that first draws it:
// its decoded pixels uploaded whole, its packed pixels unpacked band by band
// into the texture on the main thread, or unpacked and uploaded on the
// upload thread (the sheets that wait packed until a scene shows them), in
// the same run so the ratio holds on a loaded machine. Main-thread CPU time
// and wall time, Mesa's llvmpipe off screen, the heap tuned as the desktop
// game tunes it (so fresh texture memory is fresh pages, as in the game).
// And what packing costs on a loader thread, and the bytes kept while a
// sheet waits.
#include "headless/GameHarness.h"
#include "platform/desktop/HeapTuning.h"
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

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double threadSeconds() { return secondsOf(CLOCK_THREAD_CPUTIME_ID); }
double wallSeconds() { return secondsOf(CLOCK_MONOTONIC); }

// The three ways a packed-until-drawn sheet can take; range(1) of both benchmarks.
enum Way { kDecoded = 0, kPackedOnMainThread = 1, kPackedOnUploadThread = 2 };

const char* wayName(std::int64_t way) {
    switch (way) {
    case kDecoded:
        return "decoded pixels";
    case kPackedOnMainThread:
        return "packed, unpacked on the main thread";
    default:
        return "packed, on the upload thread";
    }
}

std::string sheetPath(const char* name) {
    return (std::filesystem::path(TESSAVO_RESOURCES) / "res" / "texture" / name).string();
}

const char* sheetOf(benchmark::State& state) {
    return state.range(0) == 0 ? "level_select_material.png" : "end_material.png";
}

// range(0): the sheet (0 the carousel's, the largest; 1 the results');
// range(1): the way (above). With the upload thread, from the scene asking
// for the sheet's frames (prepareToDraw) to its first bind, with nothing in
// between: the worst case, when the frame has no other work to overlap it.
void BM_FirstDrawOfASheet(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    desktop::tuneHeapForLoaders();
    engine::resetEngine();
    auto session = desktop::RenderSession::openHidden("bench");
    if (!session) {
        state.SkipWithError("no GL context (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    const std::int64_t way = state.range(1);
    std::string error;
    const auto image = engine::decodeImageFile(sheetPath(sheetOf(state)), error);
    if (!image) {
        state.SkipWithError(error.c_str());
        return;
    }
    const engine::PackedPixels packedPixels = engine::PackedPixels::pack(image->width, image->height, image->pixels);
    // The upload thread and its context are made on the first ask, once per window.
    if (!session->getView().getTextureUploader() && way == kPackedOnUploadThread) {
        state.SkipWithError("no upload context");
        return;
    }
    double wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<engine::Texture2D> texture(
            way == kDecoded ? engine::Texture2D::createWithPixels("sheet", image->width, image->height, image->pixels)
                            : engine::Texture2D::createWithPackedPixels("sheet", packedPixels));
        state.ResumeTiming();
        const double start = threadSeconds();
        const double startWall = wallSeconds();
        if (way == kPackedOnUploadThread) texture->prepareToDraw();
        texture->bind();
        glFinish();
        state.SetIterationTime(threadSeconds() - start);
        wall += wallSeconds() - startWall;
    }
    state.counters["MiB"] = static_cast<double>(image->pixels.size()) / (1 << 20);
    state.counters["kept_MiB"] =
        static_cast<double>(way == kDecoded ? image->pixels.size() : packedPixels.bytes()) / (1 << 20);
    state.counters["wall_ms"] = wall * 1e3 / static_cast<double>(state.iterations());
    state.SetLabel(std::string(sheetOf(state)) + ", " + wayName(way));
    engine::resetEngine();
}
BENCHMARK(BM_FirstDrawOfASheet)
    ->ArgNames({"sheet", "way"})
    ->Args({0, kDecoded})
    ->Args({0, kPackedOnMainThread})
    ->Args({0, kPackedOnUploadThread})
    ->Args({1, kDecoded})
    ->Args({1, kPackedOnMainThread})
    ->Args({1, kPackedOnUploadThread})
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
// (the new scene built) and the frame that draws it, main-thread CPU (and its
// wall time). The sheets that wait packed (the carousel's among them) go to
// video memory on that frame: range(1) the way, kDecoded standing for every
// sheet bound beforehand, as when all nine went there during loading. On the
// upload thread, its context is made on that frame too (the first ask), as
// in the game.
// range(0): 0 the carousel, 1 song 22.
void BM_FirstFrameOfAScene(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    desktop::tuneHeapForLoaders();
    const bool carousel = state.range(0) == 0;
    const std::int64_t way = state.range(1);
    double total = 0.0;
    double built = 0.0;
    double wall = 0.0;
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
        if (way == kDecoded) {
            for (const char* sheet :
                 {"end_material.png", "function_material.png", "game_material.png", "level_info_material.png",
                  "level_select_material.png", "state_material.png", "unlock_material.png"}) {
                if (engine::Texture2D* texture = engine::TextureCache::getInstance().getTextureForKey(sheet)) {
                    texture->bind();
                }
            }
            harness.step(2);
        } else if (way == kPackedOnMainThread) {
            session->getView().endTextureUploads();
        }
        const double start = threadSeconds();
        const double startWall = wallSeconds();
        if (carousel) {
            Manager::goScene(TsvSceneManage::LevelSelect);
        } else {
            Manager::goGameScene(22);
        }
        built += threadSeconds() - start;
        harness.runFrame();
        const double seconds = threadSeconds() - start;
        wall += wallSeconds() - startWall;
        state.SetIterationTime(seconds);
        total += seconds;
        engine::setLogSink({});
    }
    const auto perIteration = [&state](double seconds) {
        return seconds * 1e3 / static_cast<double>(state.iterations());
    };
    state.counters["frame_ms"] = perIteration(total);
    state.counters["build_ms"] = perIteration(built);
    state.counters["wall_ms"] = perIteration(wall);
    state.SetLabel(std::string(carousel ? "carousel" : "song 22") + ", " +
                   (way == kDecoded ? "every sheet in video memory first" : wayName(way)));
}
BENCHMARK(BM_FirstFrameOfAScene)
    ->ArgNames({"song", "way"})
    ->Args({0, kDecoded})
    ->Args({0, kPackedOnMainThread})
    ->Args({0, kPackedOnUploadThread})
    ->Args({1, kDecoded})
    ->Args({1, kPackedOnMainThread})
    ->Args({1, kPackedOnUploadThread})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
