#pragma once

#include "scenes/FunctionLayer.h"
#include "scenes/Game.h"
#include "scenes/SoundKeyNode.h"
#include "services/Manager.h"
#include "support/TempFolder.h"

#include "headless/GameHarness.h"

#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A chart's events: `event` `times` over, each closed by "|".
inline std::string repeat(const std::string& event, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += event + "|";
    return out;
}

// The game scene of level 1 running in the headless harness (recording audio
// and Java side, a fresh store, 1/60 s frames) with the real layouts and
// sprite sheets, and a chart each test writes for itself.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Level 1's chart file, which the tests' folder overrides.
    static constexpr const char* kChartFile = "souvenirs_d'enfance.txt";

    void SetUp() override {
        sim::CommonOptions options;
        options.resources = TESSAVO_RESOURCES;
        harness = std::make_unique<sim::GameHarness>(options);
        engine::Random::getInstance().seed(20240611);
        auto& files = engine::FileUtils::getInstance();
        files.addSearchPath(charts.path().string());
        for (const char* folder : {"res/csb", "res/plist", "res/texture", "res/txt", "res/pianoEffect"}) {
            files.addSearchPath(folder);
        }
        for (const char* sheet : {"game_material.plist", "function_material.plist"}) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        }
        Manager::initButtonClickEffect();
        Manager::setIsNotFirstStartGame();
    }
    void TearDown() override {
        seen.clear();
        harness.reset();
    }

    // A chart of level 1 with these events ("1 2/|0/|..."); an event
    // written without accompaniment gets a silent one, as charts need.
    void writeChart(const std::string& rhythm, int interval = 120, float speed = 1.0f) {
        std::string events;
        for (char c : rhythm) {
            if (c == '|' && !events.empty() && events.back() == '/') events += '0';
            events += c;
        }
        if (!events.empty() && events.back() == '/') events += '0';
        charts.write(kChartFile, "[name<Test>,interval<" + std::to_string(interval) + ">,speed<" +
                                     std::to_string(speed) + ">]\n" + events);
    }

    // Builds and runs the game scene of level 1 the way the song list does.
    Game* openGame() {
        Manager::goGameScene(1);
        return game();
    }
    Game* game() const {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Game*>(scene->getChildren().front());
    }
    FunctionLayer* hud() const { return game() ? game()->getFunctionLayer() : nullptr; }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness->step();
            noticeNewNotes();
        }
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps until the ready/go intro has started the song; false if it never does.
    bool passIntro() {
        for (int i = 0; i < 200 && !(hud() && hud()->getIsStarted()); ++i) step();
        return hud() && hud()->getIsStarted();
    }
    void pressBack() {
        harness->queue(key(true));
        harness->queue(key(false));
        step();
    }

    // Every note the game has made, with the frame it first stood on the field.
    struct SeenNote {
        engine::RefPtr<SoundKeyNode> note;
        int frame;
        SoundKeyNode::SoundKeyType kind;
        int buttons; // a link note's buttons when it appeared
    };
    void noticeNewNotes() {
        Game* current = game();
        if (!current) return;
        for (SoundKeyNode* note : current->getKeyNodes()) {
            const bool known = std::any_of(seen.begin(), seen.end(), [&](const SeenNote& s) { return s.note == note; });
            if (!known) seen.push_back({note, harness->frame(), note->soundKeyType, note->getLinkButtonNumber()});
        }
    }
    // Kinds in order of making, "T" tap, "S" slide, "L<n>" link of n buttons,
    // "R" rest, "A" auto-played.
    std::string kinds() const {
        std::string out;
        for (const SeenNote& s : seen) {
            if (!out.empty()) out += ' ';
            if (s.note->isEmpty()) {
                out += 'R';
            } else if (s.kind == SoundKeyNode::LinkButton) {
                out += "L" + std::to_string(s.buttons);
            } else {
                out += s.kind == SoundKeyNode::SlideButton ? 'S' : 'T';
            }
        }
        return out;
    }

    sim::InputEvent touch(engine::TouchPhase phase, engine::Vec2 at, int id = 0) const {
        sim::InputEvent event;
        event.frame = harness->frame();
        event.phase = phase;
        event.id = id;
        event.x = at.x;
        event.y = at.y;
        return event;
    }
    sim::InputEvent key(bool pressed) const {
        sim::InputEvent event;
        event.frame = harness->frame();
        event.kind = sim::InputEvent::Kind::Key;
        event.pressed = pressed;
        return event;
    }
    std::vector<std::string> bridgeMethods() const {
        std::vector<std::string> names;
        for (const auto& entry : harness->traced("bridge")) names.push_back(entry["method"].get<std::string>());
        return names;
    }
    bool logged(const std::string& piece) const {
        for (const auto& entry : harness->traced("log")) {
            if (entry["text"].get<std::string>().find(piece) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempFolder charts;
    std::unique_ptr<sim::GameHarness> harness;
    std::vector<SeenNote> seen;
};

} // namespace testing_support
