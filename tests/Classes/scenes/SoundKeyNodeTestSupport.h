#pragma once

#include "scenes/SoundKeyNode.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace note_testing {

inline SoundCell cell(int degree, int octave = 0, bool sameTime = false, bool sharp = false) {
    return SoundCell(sameTime, PianoKeySound(degree, octave, sharp));
}

inline SoundOrganization event(std::vector<SoundCell> melody, std::vector<SoundCell> accompaniment = {}) {
    SoundOrganization organization;
    organization.setMeanSoundCells(std::move(melody));
    organization.setAssistSoundCells(std::move(accompaniment));
    return organization;
}

// An event of `moments` successive melody notes, all of degree 1.
inline SoundOrganization eventOfMoments(int moments) {
    return event(std::vector<SoundCell>(static_cast<std::size_t>(moments), cell(1)));
}

inline SoundOrganization rest(std::vector<SoundCell> accompaniment = {}) {
    return event({cell(0)}, std::move(accompaniment));
}

struct Report {
    SoundKeyNode::TouchGrade grade;
    float factor;
    bool isLinkChild;
    double time;
};

struct Sound {
    std::string file;
    double time;
};

// A running scene, piano recordings found by name, a recording audio backend
// on the play clock, intervalTime 0.5 and a seeded random source.
class NoteTest : public testing_support::EngineTest {
protected:
    static constexpr float kTimeTolerance = 1.5f * testing_support::kFrame;
    // One frame of stage clock over a 0.3 s stage, and a little.
    static constexpr float kFactorTolerance = 0.07f;

    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(TESSAVO_RESOURCES);
        engine::FileUtils::getInstance().addSearchPath("res/pianoEffect");
        auto owned = std::make_unique<engine::RecordingAudioBackend>(
            [] { return engine::Director::getInstance().getPlayTime(); });
        audio = owned.get();
        engine::AudioEngine::getInstance().setBackend(std::move(owned));
        engine::Random::getInstance().seed(7);
        SoundKeyNode::setIntervalTime(0.5f);
        scene = runNewScene();
    }
    void TearDown() override {
        notes.clear();
        EngineTest::TearDown();
    }

    // A note on the stage at `at`, its reports and finish recorded.
    SoundKeyNode* addNote(const SoundOrganization& organization, SoundKeyNode::SoundKeyType kind,
                          engine::Vec2 at = {640.0f, 360.0f}) {
        SoundKeyNode* note = SoundKeyNode::create(organization, kind);
        scene->addChild(note);
        note->setPosition(at);
        listen(note);
        notes.emplace_back(note);
        return note;
    }

    void listen(SoundKeyNode* note) {
        note->buttonStateCallback = [this](SoundKeyNode::TouchGrade grade, float factor) {
            reports.push_back({grade, factor, false, now()});
        };
        note->linkChildButtonStateCallback = [this](SoundKeyNode::TouchGrade grade, float factor) {
            reports.push_back({grade, factor, true, now()});
        };
        note->removeCallback = [this](SoundKeyNode*) { finishTimes.push_back(now()); };
    }

    static double now() { return engine::Director::getInstance().getPlayTime(); }

    // Whole frames up to `seconds` of play time, then a hair more, so a stage
    // change due exactly at `seconds` has happened.
    static void stepPast(double seconds) {
        while (now() + testing_support::kFrame <= seconds + 1e-4) step();
        step(1, std::max(0.0f, static_cast<float>(seconds - now())) + 0.002f);
    }

    std::vector<Sound> sounds() const {
        std::vector<Sound> played;
        for (const engine::AudioRecord& record : audio->getRecords()) {
            if (record.kind != engine::AudioRecord::Kind::Play) continue;
            played.push_back({std::filesystem::path(record.fullPath).filename().string(), record.time});
        }
        return played;
    }

    std::vector<std::string> soundFiles() const {
        std::vector<std::string> files;
        for (const Sound& sound : sounds()) files.push_back(sound.file);
        return files;
    }

    engine::Scene* scene = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
    std::vector<engine::RefPtr<SoundKeyNode>> notes;
    std::vector<Report> reports;
    std::vector<double> finishTimes;
    testing_support::LogCapture logs; // keeps expected missing-picture lines out of the output
};

} // namespace note_testing
