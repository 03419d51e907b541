// The game scene's frames as a player's song lives them: the whole game runs
// from its native entry, the autoplay bot plays the song through touches,
// and every frame is drawn through the real GL renderer (SDL's offscreen
// driver when there is no display). Each frame is measured alone: the
// main thread's CPU time for input, timers, actions and drawing, and the
// allocations it makes, split by whether the frame created a note. A frame's
// time is also split where the renderer sees it: update (input, timers,
// actions), draw (the scene's visit and the GL calls it makes) and the rest
// (the swap and its flush). Our own CPU (update, the visit and the building
// of the draw list) is shown apart from the driver's: the renderer's frame
// start (clear), its submit (the GL calls), the swap and the frame's last
// step (emptying the release pool, a few µs).
#include "AllocationCounter.h"

#include "headless/AutoplayBot.h"
#include "headless/GameHarness.h"
#include "platform/desktop/RenderSession.h"
#include "scenes/Game.h"
#include "services/Manager.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <set>
#include <span>
#include <thread>
#include <vector>

namespace {

constexpr int kFrameBound = 20000;

struct FrameRecord {
    double cpuMicroseconds;
    double wallMicroseconds;
    double updateMicroseconds;
    double drawMicroseconds;
    double glMicroseconds; // the renderer's GL calls within the draw
    std::size_t allocations;
    bool createsNote;
    engine::FrameStats stats;
};

double clockMicroseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double threadCpuMicroseconds() { return clockMicroseconds(CLOCK_THREAD_CPUTIME_ID); }

// One drawQuads call of a game frame, kept to be drawn again.
struct RecordedDraw {
    engine::RefPtr<engine::Texture2D> texture;
    engine::RefPtr<engine::ShaderProgram> program;
    std::vector<engine::Quad> quads;
    int clipDepth;
};

// Passes everything on to the GL renderer and notes the CPU clock where a
// frame's drawing begins and ends.
class TimingRenderer : public engine::Renderer {
public:
    explicit TimingRenderer(engine::Renderer& inner) : inner_(inner) {}
    void beginFrame(const engine::Size& designSize) override {
        drawBegan_ = threadCpuMicroseconds();
        inner_.beginFrame(designSize);
        glMicroseconds_ = threadCpuMicroseconds() - drawBegan_;
    }
    void endFrame() override {
        const double submitBegan = threadCpuMicroseconds();
        inner_.endFrame();
        drawEnded_ = threadCpuMicroseconds();
        glMicroseconds_ += drawEnded_ - submitBegan;
    }
    void drawQuads(engine::Texture2D* texture, engine::ShaderProgram* program,
                   std::span<const engine::Quad> quads) override {
        inner_.drawQuads(texture, program, quads);
        if (recording_) recording_->push_back({texture, program, {quads.begin(), quads.end()}, clipDepth_});
    }
    void pushClip(const engine::Rect& worldRect) override {
        inner_.pushClip(worldRect);
        ++clipDepth_;
    }
    void popClip() override {
        inner_.popClip();
        --clipDepth_;
    }
    // The next frames' drawing calls go into `out` too; none stops.
    void record(std::vector<RecordedDraw>* out) { recording_ = out; }
    engine::FrameStats getLastFrameStats() const override { return inner_.getLastFrameStats(); }
    double drawBegan() const { return drawBegan_; }
    double drawEnded() const { return drawEnded_; }
    // Of the last frame's drawing, the time inside the GL renderer's frame
    // start and end (clear, submit); the rest is the visit building the list.
    double glMicroseconds() const { return glMicroseconds_; }

private:
    engine::Renderer& inner_;
    std::vector<RecordedDraw>* recording_ = nullptr;
    int clipDepth_ = 0;
    double drawBegan_ = 0.0;
    double drawEnded_ = 0.0;
    double glMicroseconds_ = 0.0;
};

// Takes a frame's drawing and drops it: our visit and draw list without a driver.
class DroppingRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::Size&) override {}
    void endFrame() override {}
};

const Game* runningGame() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<const Game*>(scene->getChildren().front());
}

std::set<const SoundKeyNode*> liveNotes(const Game& game) {
    return {game.getKeyNodes().begin(), game.getKeyNodes().end()};
}

// How the frames follow each other. Back to back: the next frame starts
// while the driver still rasterises the ones before (up to llvmpipe's 64
// queued scenes), on the same cores. As the desktop game's loop runs them: each
// frame waits at its swap until its rendering is done (looking for input
// meanwhile, here a sleep of the same length), and the next starts 1/60 s
// after the one before.
enum class Pacing { BackToBack, AsTheGameLoop };

// Plays song `level` from Home to the results; the game scene's frames.
// With `recordAt`, the drawing calls of that frame of the song go into `recorded`
// and the song stops there. Without `withDriver` no GL context is made and the
// frames are drawn into a renderer that drops them.
std::vector<FrameRecord> playSong(int level, int recordAt = -1, std::vector<RecordedDraw>* recorded = nullptr,
                                  std::unique_ptr<desktop::RenderSession>* keepSession = nullptr,
                                  bool withDriver = true, Pacing pacing = Pacing::BackToBack) {
    sim::CommonOptions common;
    common.resources = TESSAVO_RESOURCES;
    common.seed = 1;
    sim::GameHarness harness(common);
    std::unique_ptr<desktop::RenderSession> session;
    if (withDriver) session = desktop::RenderSession::openHidden("bench");
    if (withDriver && !session) return {};
    // The wait for the frame's rendering is the loop's input time, not the frame's own.
    double waitCpu = 0.0;
    if (session && pacing == Pacing::AsTheGameLoop) {
        session->getView().setWhileRendering([&waitCpu] {
            const double began = threadCpuMicroseconds();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            waitCpu += threadCpuMicroseconds() - began;
        });
    }
    DroppingRenderer dropping;
    TimingRenderer timing(session ? static_cast<engine::Renderer&>(session->getRenderer()) : dropping);
    engine::Director::getInstance().setRenderer(&timing);
    harness.launch();
    harness.stepUntilScene("Home", 600);
    // The trace is the harness's own work, not the game's: off while measuring.
    engine::AudioEngine::getInstance().setObserver({});
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::NullAudioBackend>());
    engine::setLogSink([](std::string_view, std::string_view) {});
    Manager::setPlayObserver(nullptr);
    Manager::goGameScene(level);
    sim::AutoplayBot bot;
    std::vector<FrameRecord> frames;
    frames.reserve(kFrameBound);
    auto nextFrame = std::chrono::steady_clock::now();
    while (harness.frame() < kFrameBound && harness.runningSceneName() != "End") {
        if (pacing == Pacing::AsTheGameLoop) {
            std::this_thread::sleep_until(nextFrame);
            nextFrame = std::max(nextFrame + std::chrono::microseconds(16667), std::chrono::steady_clock::now());
        }
        bot.beforeFrame(harness);
        harness.applyDueInput();
        const bool recording = harness.frame() == recordAt;
        if (recording) timing.record(recorded);
        const Game* game = runningGame();
        const std::set<const SoundKeyNode*> before = game ? liveNotes(*game) : std::set<const SoundKeyNode*>{};
        // The harness's wait for the loader threads keeps a headless run the
        // same on every machine; the game's own loop never waits there.
        engine::TextureCache::getInstance().waitForLoads();
        engine::ArmatureDataManager::getInstance().waitForLoads();
        const std::size_t allocationsBefore = bench::allocationCount();
        const double wallBefore = clockMicroseconds(CLOCK_MONOTONIC);
        waitCpu = 0.0;
        const double cpuBefore = threadCpuMicroseconds();
        harness.runFrame();
        const double cpu = threadCpuMicroseconds() - cpuBefore - waitCpu;
        const double wall = clockMicroseconds(CLOCK_MONOTONIC) - wallBefore;
        const std::size_t allocations = bench::allocationCount() - allocationsBefore;
        if (recording) {
            timing.record(nullptr);
            break;
        }
        if (!game || runningGame() != game) continue;
        const auto& now = game->getKeyNodes();
        const bool creates =
            std::any_of(now.begin(), now.end(), [&](const SoundKeyNode* n) { return !before.count(n); });
        frames.push_back({cpu, wall, timing.drawBegan() - cpuBefore, timing.drawEnded() - timing.drawBegan(),
                          timing.glMicroseconds(), allocations, creates, timing.getLastFrameStats()});
    }
    engine::Director::getInstance().setRenderer(session ? &session->getRenderer() : nullptr);
    if (session) session->getView().setWhileRendering({});
    if (keepSession) *keepSession = std::move(session);
    return frames;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void BM_GameSceneFrames(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    std::vector<FrameRecord> frames;
    const bool withDriver = state.range(1) != 0;
    const Pacing pacing = state.range(2) != 0 ? Pacing::AsTheGameLoop : Pacing::BackToBack;
    for (auto _ : state) {
        frames = playSong(static_cast<int>(state.range(0)), -1, nullptr, nullptr, withDriver, pacing);
    }
    if (frames.empty()) {
        state.SkipWithError("no GL context or no game scene (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    std::vector<double> cpu;
    std::vector<double> wall;
    std::vector<double> update;
    std::vector<double> draw;
    std::vector<double> rest;
    std::vector<double> own;
    std::vector<double> driver;
    std::vector<double> updateNote;
    std::vector<double> updateOther;
    double drawCalls = 0.0;
    double quads = 0.0;
    std::size_t noteFrames = 0;
    std::size_t noteAllocations = 0;
    std::size_t worstNoteFrame = 0;
    std::size_t worstOtherFrame = 0;
    std::size_t otherFramesAllocating = 0;
    for (const FrameRecord& f : frames) {
        cpu.push_back(f.cpuMicroseconds);
        wall.push_back(f.wallMicroseconds);
        update.push_back(f.updateMicroseconds);
        draw.push_back(f.drawMicroseconds);
        rest.push_back(f.cpuMicroseconds - f.updateMicroseconds - f.drawMicroseconds);
        const double ours = f.updateMicroseconds + f.drawMicroseconds - f.glMicroseconds;
        own.push_back(ours);
        driver.push_back(f.cpuMicroseconds - ours);
        drawCalls += static_cast<double>(f.stats.drawCalls);
        quads += static_cast<double>(f.stats.quads);
        (f.createsNote ? updateNote : updateOther).push_back(f.updateMicroseconds);
        if (f.createsNote) {
            ++noteFrames;
            noteAllocations += f.allocations;
            worstNoteFrame = std::max(worstNoteFrame, f.allocations);
        } else {
            worstOtherFrame = std::max(worstOtherFrame, f.allocations);
            if (f.allocations > 0) ++otherFramesAllocating;
        }
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["cpu_p50_us"] = percentile(cpu, 0.5);
    state.counters["cpu_p99_us"] = percentile(cpu, 0.99);
    state.counters["cpu_max_us"] = percentile(cpu, 1.0);
    // The frame's wall time, waits for the driver's rasterising threads included.
    state.counters["wall_p50_us"] = percentile(wall, 0.5);
    state.counters["wall_p99_us"] = percentile(wall, 0.99);
    state.counters["update_p50_us"] = percentile(update, 0.5);
    state.counters["update_p99_us"] = percentile(update, 0.99);
    state.counters["update_note_p99_us"] = percentile(updateNote, 0.99);
    state.counters["update_other_p99_us"] = percentile(updateOther, 0.99);
    state.counters["draw_p50_us"] = percentile(draw, 0.5);
    state.counters["draw_p99_us"] = percentile(draw, 0.99);
    state.counters["swap_p50_us"] = percentile(rest, 0.5);
    state.counters["swap_p99_us"] = percentile(rest, 0.99);
    state.counters["own_p50_us"] = percentile(own, 0.5);
    state.counters["own_p99_us"] = percentile(own, 0.99);
    state.counters["own_max_us"] = percentile(own, 1.0);
    state.counters["gl_p50_us"] = percentile(driver, 0.5);
    state.counters["gl_p99_us"] = percentile(driver, 0.99);
    state.counters["draw_calls_mean"] = drawCalls / static_cast<double>(frames.size());
    state.counters["quads_mean"] = quads / static_cast<double>(frames.size());
    state.counters["note_frames"] = static_cast<double>(noteFrames);
    state.counters["allocs_note_mean"] =
        noteFrames ? static_cast<double>(noteAllocations) / static_cast<double>(noteFrames) : 0.0;
    state.counters["allocs_note_max"] = static_cast<double>(worstNoteFrame);
    state.counters["allocs_other_max"] = static_cast<double>(worstOtherFrame);
    state.counters["other_frames_allocating"] = static_cast<double>(otherFramesAllocating);
}
// The three songs with the most notes a second; range(1) 1 through Mesa's GL,
// 0 the same frames with no driver in the process (our update, visit and draw
// list alone, with the caches the driver would otherwise share); range(2) 1
// paced as the desktop game's loop (Pacing), 0 back to back.
BENCHMARK(BM_GameSceneFrames)
    ->ArgsProduct({{22, 23, 24}, {1}, {0, 1}})
    ->Args({22, 0, 0})
    ->Args({23, 0, 0})
    ->Args({24, 0, 0})
    ->Args({24, 0, 1})
    ->ArgNames({"song", "gl", "paced"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The GL side of one game frame alone: a busy frame of song 24 drawn again
// and again through the GL renderer and swapped, with no update and no
// visit. range(0): 1 the whole frame; 0 nothing drawn (clear and swap only),
// the driver's floor; 2 the full-screen background alone; 3 all but it.
void BM_GameFrameGLCallsAlone(benchmark::State& state) {
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    std::vector<RecordedDraw> recorded;
    std::unique_ptr<desktop::RenderSession> session;
    playSong(24, 3000, &recorded, &session);
    if (!session || recorded.empty()) {
        state.SkipWithError("no GL context or nothing drawn (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    float firstWidth = 0.0f;
    for (const engine::Vertex& corner : recorded.front().quads.front().corners) {
        firstWidth = std::max(firstWidth, corner.position.x);
    }
    if (state.range(0) == 0) recorded.clear();
    // The frame's first call draws the background over the whole screen.
    if (state.range(0) == 2) recorded.resize(1);
    if (state.range(0) == 3) recorded.erase(recorded.begin());
    engine::GLRenderer& renderer = session->getRenderer();
    const engine::Size design = engine::Director::getInstance().getVisibleSize();
    std::size_t quads = 0;
    for (const RecordedDraw& draw : recorded) quads += draw.quads.size();
    for (auto _ : state) {
        renderer.beginFrame(design);
        for (const RecordedDraw& draw : recorded) {
            // Clips are left out: the busy frames draw none.
            renderer.drawQuads(draw.texture.get(), draw.program.get(), draw.quads);
        }
        renderer.endFrame();
        session->getView().swapBuffers();
    }
    state.counters["quads_given"] = static_cast<double>(quads);
    state.counters["first_quad_right_edge"] = static_cast<double>(firstWidth);
    state.counters["draw_calls"] = static_cast<double>(renderer.getLastFrameStats().drawCalls);
    bool clipped = false;
    for (const RecordedDraw& draw : recorded) clipped = clipped || draw.clipDepth > 0;
    state.counters["clipped_draws"] = clipped ? 1.0 : 0.0;
}
// A fixed count: the CPU time is small next to the raster threads' wall time under load.
BENCHMARK(BM_GameFrameGLCallsAlone)->Arg(1)->Arg(0)->Arg(2)->Arg(3)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
