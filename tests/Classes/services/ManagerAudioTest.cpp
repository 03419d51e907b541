/*
 * Checks the sounds Manager sends to the audio engine: the tune played by button presses, the
 * result effects, direct file playback and preloading. A temporary folder stands as the resource
 * root and a recording backend takes the place of real output, so a test reads back file, pitch,
 * loop and time. For the tune, loadClickRhythm() writes a chart and lets Manager parse it into a
 * click sequence; each press then plays the entry at the click index and moves it on. That
 * sequence and index are process-wide state, so they must be reset between charts.
 */
#include "services/Manager.h"

#include "data/PianoNoteTable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/ManagerState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::AudioRecord;
using Presses = std::vector<std::vector<std::string>>; // file names sounded by each press

class ManagerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetLogOnce();
        engine::setLogSink([](std::string_view, std::string_view) {});
        // The files need only exist, since the recording backend makes no sound from them; their
        // content is a dummy.
        for (const char* name : {"1.mp3", "2.mp3", "2,#.mp3", "3.mp3", "4.mp3", "5.mp3", "end_award_notes.mp3",
                                 "end_grade_appear.mp3", "end_new_record.mp3", "end_score_appear.mp3"}) {
            folder.write(name, "placeholder");
        }
        engine::FileUtils::getInstance().setResourceRoot(folder.path().string());
        Manager::resetProcessState();
        engine::AudioEngine::resetInstance();
        // The backend reads the fixture's clock, so record times change only when a test moves
        // now.
        auto owned = std::make_unique<engine::RecordingAudioBackend>([this] { return now; });
        backend = owned.get();
        engine::AudioEngine::getInstance().setBackend(std::move(owned));
    }
    void TearDown() override {
        engine::AudioEngine::resetInstance();
        Manager::resetProcessState();
        engine::FileUtils::resetInstance();
        engine::setLogSink({});
        engine::resetLogOnce();
    }

    // Replaces the chart file and parses it again. The rhythm is a row of moments split by bars,
    // each holding main cells, a slash and assist cells, with & joining cells that sound together.
    void loadClickRhythm(const std::string& rhythm) {
        folder.write("button_click_effect.txt", "[name<click>,interval<120>,speed<1>]" + rhythm);
        Manager::initButtonClickEffect();
    }

    // Returns the files sounded by each press, with an empty list for a silent one. The checks
    // inside also run for callers that ignore the result.
    Presses press(int times) {
        Presses presses;
        for (int i = 0; i < times; ++i) {
            // Clearing first means that the records read below belong to this press alone.
            backend->clear();
            now += 1.0;
            Manager::playButtonClickEffect();
            presses.emplace_back();
            for (const AudioRecord& record : backend->getRecords()) {
                EXPECT_EQ(record.kind, AudioRecord::Kind::Play);
                EXPECT_FALSE(record.loop);
                EXPECT_FLOAT_EQ(record.pitch, 1.0f);
                EXPECT_DOUBLE_EQ(record.time, now) << "all cells of a click start together";
                presses.back().push_back(std::filesystem::path(record.fullPath).filename().string());
            }
        }
        return presses;
    }

    testsupport::TempFolder folder;
    engine::RecordingAudioBackend* backend = nullptr;
    double now = 0.0;
};

TEST_F(ManagerAudioTest, EachPressPlaysTheNextClickOfTheTuneAndWrapsAtItsEnd) {
    struct Row {
        const char* rhythm;
        int presses;
        Presses expected;
    };
    const std::vector<Row> rows = {
        {"1/0|2/0|3&5/0|0/0|4/0", 5, {{"1.mp3"}, {"2.mp3"}, {"3.mp3", "5.mp3"}, {"4.mp3"}, {"1.mp3"}}},
        {"1/0|2#,/0", 3, {{"1.mp3"}, {"2,#.mp3"}, {"1.mp3"}}},
        {"1/0|0&3/0", 2, {{"1.mp3", "3.mp3"}, {"1.mp3", "3.mp3"}}},
        // A same-time first cell has no click to join: its click is silent.
        {"0&3/0|1/0", 3, {{}, {"1.mp3"}, {}}},
        {"0&3&5/0|1/0", 2, {{}, {"1.mp3"}}},
        // The assist cells never sound on a click.
        {"1/5|2/5", 2, {{"1.mp3"}, {"2.mp3"}}},
    };
    for (const Row& row : rows) {
        // Without this the index left by the previous row would decide where the next tune begins.
        Manager::resetProcessState();
        loadClickRhythm(row.rhythm);

        EXPECT_EQ(press(row.presses), row.expected) << row.rhythm;
    }
}

TEST_F(ManagerAudioTest, TheClickSequenceHasOneEntryPerClickWithOnlyMainCells) {
    loadClickRhythm("1/0|2/0|3&5/0|0/0|4/0");

    const std::vector<SoundOrganization>& sequence = managerState().clickSequence;
    ASSERT_EQ(sequence.size(), 4u);
    EXPECT_EQ(sequence[2].getMeanSoundCells().size(), 2u);
    for (const SoundOrganization& entry : sequence) EXPECT_TRUE(entry.getAssistSoundCells().empty());
}

TEST_F(ManagerAudioTest, TheTuneCarriesOnAcrossPressesAndWrapsTheIndexToZero) {
    loadClickRhythm("1/0|2/0|3/0");

    press(2);
    // Two of three entries are played, so the index points at the last. The next press plays it
    // and wraps to 0.
    EXPECT_EQ(managerState().clickIndex, 2);
    press(1);
    EXPECT_EQ(managerState().clickIndex, 0);
}

TEST_F(ManagerAudioTest, WithNoUsableClickFilePressesAreSilentAndNeverIndexOutOfRange) {
    // An empty file, a header without notes, text that is no chart, and a chart of rests alone all
    // have to end in an empty sequence.
    for (const char* text : {"", "[name<click>,interval<120>,speed<1>]", "no chart here", "[x]0/0|0/0"}) {
        Manager::resetProcessState();
        folder.write("button_click_effect.txt", text);
        Manager::initButtonClickEffect();

        EXPECT_EQ(press(3), Presses(3)) << '"' << text << '"';
        EXPECT_EQ(managerState().clickIndex, 0) << text;
    }
}

TEST_F(ManagerAudioTest, AMissingClickFileLeavesEveryPressSilent) {
    Manager::initButtonClickEffect();

    EXPECT_EQ(press(2), Presses(2));
}

TEST_F(ManagerAudioTest, AClickIndexPastTheEndStartsTheTuneOver) {
    loadClickRhythm("1/0|2/0");
    // An index of 7 doesn't fit a tune of two clicks, so the press must start from 0 before it
    // reads an entry.
    managerState().clickIndex = 7;

    EXPECT_EQ(press(2), (Presses{{"1.mp3"}, {"2.mp3"}}));
}

TEST_F(ManagerAudioTest, TheShippedClickMelodyIsATuneOfRecordedPitches) {
    // Switches from the temporary folder to the project's real resources, so this test depends on
    // the click chart kept there.
    engine::FileUtils::getInstance().setResourceRoot(TESSAVO_RESOURCES);
    engine::FileUtils::getInstance().addSearchPath("res/txt");

    Manager::initButtonClickEffect();

    const std::vector<SoundOrganization>& sequence = managerState().clickSequence;
    EXPECT_GE(sequence.size(), 8u);
    for (const SoundOrganization& entry : sequence) {
        // With no main cells the loop below would pass without checking anything.
        ASSERT_FALSE(entry.getMeanSoundCells().empty());
        for (const SoundCell& cell : entry.getMeanSoundCells()) {
            EXPECT_TRUE(hasPianoRecording(cell.getKeySound()))
                << "degree " << cell.getKeySound().degree << " octave " << cell.getKeySound().octave;
        }
    }
}

TEST_F(ManagerAudioTest, EachResultEffectPlaysItsTableFileOnceAtNaturalPitchCentredAtFullGain) {
    const std::vector<std::pair<TsvSoundEffect, std::string>> rows = {
        {TsvSoundEffect::EndAwardNotes, "end_award_notes.mp3"},
        {TsvSoundEffect::EndGradeAppear, "end_grade_appear.mp3"},
        {TsvSoundEffect::EndNewRecord, "end_new_record.mp3"},
        {TsvSoundEffect::EndScoreAppear, "end_score_appear.mp3"},
    };
    for (const auto& [effect, file] : rows) {
        backend->clear();

        const unsigned id = Manager::playSoundEffect(effect);

        ASSERT_EQ(backend->getRecords().size(), 1u) << file;
        const AudioRecord& record = backend->getRecords().front();
        EXPECT_EQ(record.fullPath, folder.file(file));
        // The caller gets the engine's own id, the one under which the sound was started.
        EXPECT_EQ(record.id, id);
        EXPECT_FALSE(record.loop);
        EXPECT_FLOAT_EQ(record.pitch, 1.0f);
        EXPECT_FLOAT_EQ(record.pan, 0.0f);
        EXPECT_FLOAT_EQ(record.gain, 1.0f);
    }
}

TEST_F(ManagerAudioTest, TheFileFormPassesLoopAndPitchThroughAndReturnsTheEngineId) {
    const unsigned id = Manager::playSoundEffect("3.mp3", true, 2);
    Manager::playSoundEffect(TsvSoundEffect::EndNewRecord, true);

    ASSERT_EQ(backend->getRecords().size(), 2u);
    EXPECT_EQ(backend->getRecords()[0].id, id);
    EXPECT_TRUE(backend->getRecords()[0].loop);
    EXPECT_FLOAT_EQ(backend->getRecords()[0].pitch, 2.0f);
    EXPECT_TRUE(backend->getRecords()[1].loop);
    // A file that can't be found gives id 0 in place of a playing sound.
    EXPECT_EQ(Manager::playSoundEffect("absent.mp3", false, 1), 0u);
}

TEST_F(ManagerAudioTest, PreloadAsksTheEngineToDecodeTheFile) {
    Manager::preloadEffect("4.mp3");

    ASSERT_EQ(backend->getRecords().size(), 1u);
    // Preloading must leave a Preload record and nothing that would be heard.
    EXPECT_EQ(backend->getRecords().front().kind, AudioRecord::Kind::Preload);
    EXPECT_EQ(backend->getRecords().front().fullPath, folder.file("4.mp3"));
}

} // namespace
