#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

// Visits the tree without a GPU, so the figure is the engine's own cost.
class CountingRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::Size&) override {}
    void endFrame() override {}
};

void populate(engine::Scene* scene, int count) {
    using namespace engine;
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::create();
        s->setPosition(static_cast<float>(i % 40) * 32.0f, static_cast<float>(i / 40) * 28.0f);
        s->runAction(
            RepeatForever::create(Sequence::create({MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.25f, 100),
                                                    MoveBy::create(0.5f, {-10, 0}), FadeTo::create(0.25f, 255)})));
        scene->addChild(s);
    }
}

// One frame (input, timers, actions, tree visit, release pool) with N nodes
// each running an endless sequence of moves and fades.
void BM_FrameWithAnimatedNodes(benchmark::State& state) {
    engine::resetEngine();
    auto& director = engine::Director::getInstance();
    CountingRenderer renderer;
    director.setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    const int count = static_cast<int>(state.range(0));
    populate(scene, count);
    director.stepFrame(1.0f / 60);
    for (auto _ : state) {
        director.stepFrame(1.0f / 60);
    }
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director.setRenderer(nullptr);
    engine::resetEngine();
}
BENCHMARK(BM_FrameWithAnimatedNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
