#pragma once

#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

// Every test starts and ends with a fresh engine and steps time by hand.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resetEngine(); }
    void TearDown() override { engine::resetEngine(); }

    static engine::Director& director() { return engine::Director::getInstance(); }

    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) director().stepFrame(dt);
    }

    // A fresh running scene, for nodes that need to be on the stage.
    static engine::Scene* runNewScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        return scene;
    }
};

} // namespace testing_support
