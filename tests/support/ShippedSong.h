#pragma once

#include "scenes/Game.h"
#include "scenes/SoundKeyNode.h"
#include "services/Manager.h"

#include "data/LevelTable.h"
#include "headless/AutoplayBot.h"
#include "headless/GameHarness.h"

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// One shipped song played headless from the native entry with a seed, as
// `tessavo-sim run --play-level L --seed S` does, optionally by the autoplay
// bot. Every note the game makes is recorded on its first frame.
class ShippedSong {
public:
    struct Made {
        engine::RefPtr<SoundKeyNode> note;
        int frame;
        float soundDelay; // read when made: a link note's shrinks as it is played
    };
    // Called after every frame of play with the notes made in it.
    using Observer = std::function<void(const Game& game, const std::vector<const Made*>& newNotes)>;

    ShippedSong(int level, std::uint32_t seed) : level_(level) {
        sim::CommonOptions options;
        options.resources = TESSAVO_RESOURCES;
        options.seed = seed;
        harness_ = std::make_unique<sim::GameHarness>(options);
    }

    // Plays until the results scene (true) or `maxFrames` frames.
    bool play(bool withBot, const Observer& observer = {}, int maxFrames = 20000) {
        harness_->launch();
        if (!harness_->stepUntilScene("Home", 600)) return false;
        Manager::setIsNotFirstStartGame();
        Manager::goGameScene(level_);
        sim::AutoplayBot bot;
        while (harness_->frame() < maxFrames) {
            if (withBot) bot.beforeFrame(*harness_);
            harness_->step();
            if (harness_->runningSceneName() == "End") {
                endFrame_ = harness_->frame();
                return true;
            }
            notice(observer);
        }
        return false;
    }

    const std::vector<Made>& made() const { return made_; }
    int endFrame() const { return endFrame_; }

private:
    const Game* game() const {
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<const Game*>(scene->getChildren().front());
    }
    void notice(const Observer& observer) {
        const Game* current = game();
        if (!current) return;
        const std::size_t before = made_.size();
        for (SoundKeyNode* note : current->getKeyNodes()) {
            if (known_.insert(note).second)
                made_.push_back({engine::RefPtr<SoundKeyNode>(note), harness_->frame(), note->getSoundDelayTime()});
        }
        if (!observer) return;
        std::vector<const Made*> fresh;
        for (std::size_t i = before; i < made_.size(); ++i) fresh.push_back(&made_[i]);
        observer(*current, fresh);
    }

    int level_;
    std::unique_ptr<sim::GameHarness> harness_;
    std::vector<Made> made_;
    std::set<const SoundKeyNode*> known_; // held in made_, so no address is reused
    int endFrame_ = -1;
};

// A shipped song and a seed, as a test's parameter.
struct SongSeed {
    int level;
    std::uint32_t seed;
};
inline void PrintTo(const SongSeed& c, std::ostream* os) { *os << "level " << c.level << ", seed " << c.seed; }
inline std::string songSeedName(const SongSeed& c) {
    return "level" + std::to_string(c.level) + "_seed" + std::to_string(c.seed);
}

// Every shipped song with each of the seeds.
inline std::vector<SongSeed> everySongWithSeeds(std::initializer_list<std::uint32_t> seeds) {
    std::vector<SongSeed> cases;
    for (int level = 1; level <= kLevelCount; ++level) {
        for (std::uint32_t seed : seeds) cases.push_back({level, seed});
    }
    return cases;
}

} // namespace testing_support
