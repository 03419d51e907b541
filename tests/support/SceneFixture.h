#pragma once

#include "headless/GameHarness.h"
#include "services/Manager.h"

#include "engine/app/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The game's resources, whatever the environment says.
inline sim::CommonOptions resourceOptions() {
    sim::CommonOptions options;
    options.resources = TESSAVO_RESOURCES;
    return options;
}

// The scene layouts of tests/fixtures/scenes, for scenes built before (or
// without) the game's own layouts.
inline std::string sceneFixtureFolder() { return std::string(TESSAVO_RESOURCES) + "/../tests/fixtures/scenes"; }

// One scene running in the headless harness (recording audio and Java side,
// stepped 1/60 s frames), with the click melody built from the game's tune and
// layouts taken from the fixtures only, so each test knows where its buttons are.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<sim::GameHarness>(resourceOptions());
        auto& files = engine::FileUtils::getInstance();
        files.addSearchPath("res/txt");
        files.addSearchPath("res/pianoEffect");
        files.addSearchPath(sceneFixtureFolder());
        Manager::initButtonClickEffect();
    }
    void TearDown() override { harness.reset(); }

    void run(engine::Scene* scene) { engine::Director::getInstance().runWithScene(scene); }
    void step(int frames = 1) { harness->step(frames); }
    // Steps whole frames until `seconds` have passed since now.
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Scene* runningScene() const { return engine::Director::getInstance().getRunningScene(); }

    // Touches down on the named node this frame and lifts on the next; fails
    // the test when there is no visible node of that name.
    void tap(const std::string& name) {
        ASSERT_TRUE(harness->tap(name)) << "no visible node \"" << name << "\"";
        step(2);
    }
    void pressBack() {
        harness->queue(backKey(true));
        harness->queue(backKey(false));
        step();
    }
    sim::InputEvent backKey(bool pressed) const {
        sim::InputEvent key;
        key.frame = harness->frame();
        key.kind = sim::InputEvent::Kind::Key;
        key.pressed = pressed;
        return key;
    }

    std::vector<std::string> bridgeMethods() const {
        std::vector<std::string> names;
        for (const auto& entry : harness->traced("bridge")) names.push_back(entry["method"].get<std::string>());
        return names;
    }
    std::vector<std::string> soundFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : harness->traced("sound")) names.push_back(entry["file"].get<std::string>());
        return names;
    }

    std::unique_ptr<sim::GameHarness> harness;
};

} // namespace testing_support
