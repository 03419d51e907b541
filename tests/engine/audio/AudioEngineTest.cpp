/*
 * Sends play, preload and stop requests through the AudioEngine singleton and checks what arrives
 * at a backend that records instead of sounding. Names are looked up under a temporary resource
 * root holding one file, hit.wav, so absent.mp3 stands for every failed lookup. The engine, the
 * file lookup and the log are shared by the whole process, so SetUp and TearDown reset them around
 * each test.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::AudioEngine;
using engine::AudioRecord;
using engine::RecordingAudioBackend;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("hit.wav", "bytes");
        engine::FileUtils::getInstance().setResourceRoot(folder.path().string());
        // Forgets which messages were already logged; otherwise one given in an earlier test would
        // be swallowed here and the count would be 0.
        engine::resetLogOnce();
        engine::setLogSink([this](std::string_view tag, std::string_view text) {
            logLines.push_back(std::string(tag) + ": " + std::string(text));
        });
        AudioEngine::resetInstance();
        auto owned = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, since the engine owns the backend from then on. The pointer
        // dangles once a test resets the engine or sets another backend.
        backend = owned.get();
        AudioEngine::getInstance().setBackend(std::move(owned));
    }
    void TearDown() override {
        AudioEngine::resetInstance();
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        engine::setLogSink({});
        engine::resetLogOnce();
        engine::FileUtils::resetInstance();
    }
    long linesMentioning(const std::string& word) const {
        return std::count_if(logLines.begin(), logLines.end(),
                             [&](const std::string& line) { return line.find(word) != std::string::npos; });
    }

    testsupport::TempFolder folder;
    RecordingAudioBackend* backend = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(AudioEngineTest, AFoundFileReachesTheBackendByItsFullPathWithEveryParameter) {
    const unsigned id = AudioEngine::getInstance().playEffect("hit.wav", true, 1.0f, -0.5f, 0.25f);

    ASSERT_EQ(backend->getRecords().size(), 1u);
    const AudioRecord& record = backend->getRecords().front();
    EXPECT_EQ(record.kind, AudioRecord::Kind::Play);
    EXPECT_EQ(record.fullPath, folder.file("hit.wav"));
    EXPECT_TRUE(record.loop);
    EXPECT_FLOAT_EQ(record.pitch, 1.0f);
    EXPECT_FLOAT_EQ(record.pan, -0.5f);
    EXPECT_FLOAT_EQ(record.gain, 0.25f);
    // The engine hands back the backend's own id, which is what a later stopEffect needs.
    EXPECT_EQ(id, record.id);
    EXPECT_NE(id, 0u);
}

TEST_F(AudioEngineTest, DefaultArgumentsPlayOnceAtNaturalPitchCentredAtFullGain) {
    AudioEngine::getInstance().playEffect("hit.wav");

    ASSERT_EQ(backend->getRecords().size(), 1u);
    const AudioRecord& record = backend->getRecords().front();
    EXPECT_FALSE(record.loop);
    EXPECT_FLOAT_EQ(record.pitch, 1.0f);
    EXPECT_FLOAT_EQ(record.pan, 0.0f);
    EXPECT_FLOAT_EQ(record.gain, 1.0f);
}

TEST_F(AudioEngineTest, AMissingFilePlaysNothingAndIsLoggedOnceHoweverOftenItIsAskedFor) {
    AudioEngine& audio = AudioEngine::getInstance();

    EXPECT_EQ(audio.playEffect("absent.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("absent.mp3"), 0u);
    audio.preloadEffect("absent.mp3");

    EXPECT_TRUE(backend->getRecords().empty());
    // Two plays and a preload share one line: the once-only rule goes by the file, not by the kind
    // of request.
    EXPECT_EQ(linesMentioning("absent.mp3"), 1);
}

TEST_F(AudioEngineTest, PreloadReachesTheBackendOnlyForAFoundFile) {
    AudioEngine::getInstance().preloadEffect("hit.wav");
    AudioEngine::getInstance().preloadEffect("absent.mp3");

    ASSERT_EQ(backend->getRecords().size(), 1u);
    EXPECT_EQ(backend->getRecords().front().kind, AudioRecord::Kind::Preload);
    EXPECT_EQ(backend->getRecords().front().fullPath, folder.file("hit.wav"));
}

TEST_F(AudioEngineTest, TheObserverSeesEveryRequestWithItsBareNameFoundOrNot) {
    // Holds strings, not views, because the kind is only lent to the observer for the length of
    // its call.
    std::vector<std::pair<std::string, std::string>> seen;
    AudioEngine::getInstance().setObserver(
        [&](std::string_view kind, const std::string& file) { seen.emplace_back(kind, file); });

    AudioEngine::getInstance().playEffect("hit.wav");
    AudioEngine::getInstance().playEffect("absent.mp3");
    AudioEngine::getInstance().preloadEffect("hit.wav");
    AudioEngine::getInstance().preloadEffect("absent.mp3");

    // Each request appears once, in call order, and by the name asked for, not the resolved path.
    // The absent file shows that the observer does not depend on the lookup.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"sound", "hit.wav"}, {"sound", "absent.mp3"}, {"preload", "hit.wav"}, {"preload", "absent.mp3"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(AudioEngineTest, StopsPassStraightToTheBackend) {
    // No voice with id 7 was ever started: the engine forwards the id without checking it.
    AudioEngine::getInstance().stopEffect(7);
    AudioEngine::getInstance().stopAllEffects();

    EXPECT_EQ(backend->getStoppedIds(), std::vector<unsigned>{7});
    EXPECT_EQ(backend->getStopAllCount(), 1);
}

TEST_F(AudioEngineTest, ResetBringsBackTheNullBackendWithoutAnObserver) {
    int observed = 0;
    AudioEngine::getInstance().setObserver([&](std::string_view, const std::string&) { ++observed; });

    AudioEngine::resetInstance();
    // hit.wav can be found, so an observer that survived the reset would have counted this play.
    AudioEngine::getInstance().playEffect("hit.wav");

    // Casting the address makes a wrong type give null, where casting the reference would throw.
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&AudioEngine::getInstance().getBackend()), nullptr);
    EXPECT_EQ(observed, 0);
}

TEST_F(AudioEngineTest, SettingANullBackendInstallsTheNullBackend) {
    AudioEngine::getInstance().setBackend(nullptr);

    // The file exists, so the 0 comes from the null backend and not from a failed lookup.
    EXPECT_EQ(AudioEngine::getInstance().playEffect("hit.wav"), 0u);
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&AudioEngine::getInstance().getBackend()), nullptr);
}

// A copy would be a second engine beside the one getInstance() returns; the build stops if copying
// becomes possible.
static_assert(!std::is_copy_constructible_v<AudioEngine>);

} // namespace
