// Frames through the real GL renderer (SDL's offscreen driver when there is
// no display). CPU time is the calling thread's: our update, visit, batching
// and GL submission, plus whatever the GL driver does on this thread.
#include "AllocationCounter.h"

#include "platform/desktop/RenderSession.h"
#include "platform/headless/RenderTestScenes.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Returns null when no session opens. SkipWithError only marks the run as skipped and does not
// leave the function, so each caller has to test the result and return.
std::unique_ptr<desktop::RenderSession> openSession(benchmark::State& state) {
    // An explicit driver choice or a display of either kind wins. The variable has to be set
    // before the session opens, because SDL reads it when its video starts.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    engine::resetEngine();
    auto session = desktop::RenderSession::openHidden("bench");
    if (!session) state.SkipWithError("no GL context (try SDL_VIDEODRIVER=offscreen)");
    return session;
}

// A 256 × 256 sheet of sixteen 64 × 64 frames.
void addSheet() {
    // Four bytes a pixel, 262,144 in all, every one 255: opaque white.
    std::vector<std::uint8_t> pixels(256 * 256 * 4, 255);
    engine::Texture2D* sheet = engine::Texture2D::createWithPixels("bench_sheet.png", 256, 256, std::move(pixels));
    for (int i = 0; i < 16; ++i) {
        // Row by row, four to a row: frame 6 is column 2, row 1, so its corner is at (128, 64).
        engine::Rect rect{{static_cast<float>(i % 4) * 64.0f, static_cast<float>(i / 4) * 64.0f}, {64, 64}};
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(sheet, rect, false, {0, 0}, {64, 64}), "bench_" + std::to_string(i));
    }
}

// `allocs` is the total over all timed frames and is averaged here, while the draw calls and quads
// are those of the last frame alone.
void reportFrame(benchmark::State& state, desktop::RenderSession& session, std::size_t allocs, double frames) {
    engine::FrameStats stats = session.getRenderer().getLastFrameStats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["quads"] = static_cast<double>(stats.quads);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
}

// 1,000 sprites from one sheet, each moving, turning and fading all the time.
void BM_ThousandMovingSpritesFromOneSheet(benchmark::State& state) {
    auto session = openSession(state);
    if (!session) return;
    addSheet();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 1000; ++i) {
        auto* sprite = engine::Sprite::createWithSpriteFrameName("bench_" + std::to_string(i % 16));
        // A grid of 40 columns and 25 rows: sprite 999 lands in column 39, row 24, at (1248, 672).
        sprite->setPosition(static_cast<float>(i % 40) * 32.0f, static_cast<float>(i / 40) * 28.0f);
        sprite->setScale(0.5f);
        // One round lasts 1.5 s, or 90 frames. The two moves cancel out, so sprites don't drift
        // off the grid however many iterations run.
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(0.5f, {40, 10}), engine::RotateBy::create(0.25f, 90.0f),
                                      engine::MoveBy::create(0.5f, {-40, -10}), engine::FadeTo::create(0.25f, 120)})));
        scene->addChild(sprite);
    }
    auto& director = engine::Director::getInstance();
    director.runWithScene(scene);
    // Ten frames go by before the count is read, keeping first-frame work out of the figures.
    for (int i = 0; i < 10; ++i) director.stepFrame(1.0f / 60);
    std::size_t before = bench::allocationCount();
    double frames = 0;
    for (auto _ : state) {
        // A fixed step, so the animation advances equally per iteration however fast frames
        // compute.
        director.stepFrame(1.0f / 60);
        frames += 1;
    }
    // The difference is taken before the call, so allocations made while filling the counters are
    // not included.
    reportFrame(state, *session, bench::allocationCount() - before, frames);
    // Runs while `session` is still open, as that is destroyed only on return.
    engine::resetEngine();
}
BENCHMARK(BM_ThousandMovingSpritesFromOneSheet)->Unit(benchmark::kMicrosecond);

// The renderer's test scene, left alone: the cost of an untouched scene.
void BM_UntouchedTestScene(benchmark::State& state) {
    auto session = openSession(state);
    if (!session) return;
    auto& director = engine::Director::getInstance();
    director.runWithScene(sim::createRenderTestScene("all"));
    for (int i = 0; i < 10; ++i) director.stepFrame(1.0f / 60);
    // Read after the warm-up, so `allocs_per_frame` shows what a settled scene still allocates.
    std::size_t before = bench::allocationCount();
    double frames = 0;
    for (auto _ : state) {
        director.stepFrame(1.0f / 60);
        frames += 1;
    }
    reportFrame(state, *session, bench::allocationCount() - before, frames);
    engine::resetEngine();
}
BENCHMARK(BM_UntouchedTestScene)->Unit(benchmark::kMicrosecond);

} // namespace
