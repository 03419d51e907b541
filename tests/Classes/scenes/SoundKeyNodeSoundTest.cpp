/*
 * Follows a note's event from its cells to the recordings played and the times they start. The
 * recording backend stamps each file with the play clock, so tests play a list or hit a note, step
 * far enough for the delayed moments, and compare names and times. The event interval divided by
 * the event's number gives the spacing of its moments. That interval is a static setting shared by
 * notes, so tests that change it do so before creating theirs.
 */
#include "scenes/SoundKeyNode.h"

#include "Classes/scenes/SoundKeyNodeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using note_testing::cell;
using note_testing::event;
using note_testing::eventOfMoments;
using note_testing::NoteTest;
using note_testing::Sound;

class SoundKeyNodeSoundTest : public NoteTest {
protected:
    // The files played, each with its time after `start`.
    std::vector<Sound> soundsSince(double start) const {
        // Works on a copy, so the recorded times stay on the absolute play clock.
        std::vector<Sound> played = sounds();
        for (Sound& sound : played) sound.time -= start;
        return played;
    }
};

TEST(SoundKeyNodeSoundFileTest, APitchNamesItsRecordingByDegreeOctaveMarkAndSharp) {
    // The name is the degree, then the octave mark, then # for a sharp, so {2, 1, true} gives
    // 2,#.mp3. An octave outside the marked ones, such as 3, falls back to the plain name, and
    // degree 0 is a rest with an empty name even when an octave and a sharp are set.
    const struct {
        PianoKeySound pitch;
        const char* file;
    } rows[] = {
        {{1, 0, false}, "1.mp3"},  {{4, -1, true}, "4-#.mp3"}, {{7, 2, false}, "7;.mp3"}, {{3, -2, false}, "3=.mp3"},
        {{2, 1, true}, "2,#.mp3"}, {{5, 3, false}, "5.mp3"},   {{0, 1, true}, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SoundKeyNode::getSoundFile(row.pitch), row.file)
            << row.pitch.degree << " " << row.pitch.octave << " " << row.pitch.isSharp;
    }
}

TEST_F(SoundKeyNodeSoundTest, ASameTimeCellSoundsWithTheCellBeforeIt) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
    const double start = now();
    note->playSound(std::vector<SoundCell>{cell(1), cell(3, 0, true), cell(5)}, 4);
    stepPast(start + 0.5);
    const std::vector<Sound> played = soundsSince(start);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].file, "1.mp3");
    EXPECT_EQ(played[1].file, "3.mp3");
    EXPECT_EQ(played[2].file, "5.mp3");
    EXPECT_NEAR(played[0].time, 0.0, 1e-6);
    EXPECT_NEAR(played[1].time, 0.0, 1e-6);
    // Cell 3 shares the first moment and uses up none of its own, so cell 5 takes the second, at
    // 0.5 / 4 = 0.125 s, and not the third.
    EXPECT_NEAR(played[2].time, 0.125, kTimeTolerance);
}

// The spacing comes from the number passed, not from the count of cells: three cells with number 6
// fill only the first half of the event. Number 0 means no spacing.
TEST_F(SoundKeyNodeSoundTest, TheMomentsOfAListSpreadEvenlyOverOneEvent) {
    const struct {
        float intervalTime;
        int number;
        std::vector<double> times;
    } rows[] = {
        {0.6f, 3, {0.0, 0.2, 0.4}},
        {0.5f, 0, {0.0, 0.0, 0.0}}, // sounds with the next note: all at once
        {0.5f, 6, {0.0, 0.5 / 6, 1.0 / 6}},
    };
    for (const auto& row : rows) {
        // Clears the earlier row's records, which would otherwise be counted with this one's.
        audio->clear();
        SoundKeyNode::setIntervalTime(row.intervalTime);
        SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
        const double start = now();
        note->playSound(std::vector<SoundCell>{cell(1), cell(2), cell(3)}, row.number);
        stepPast(start + 1.0);
        const std::vector<Sound> played = soundsSince(start);
        ASSERT_EQ(played.size(), row.times.size()) << row.number;
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_NEAR(played[i].time, row.times[i], kTimeTolerance) << row.number << " cell " << i;
        }
    }
}

// Frame by frame: each moment sounds on the frame nearest its time after the
// first, whether or not a moment is a whole number of frames.
TEST_F(SoundKeyNodeSoundTest, EachMomentSoundsOnTheFrameNearestItsTimeAfterTheFirst) {
    const struct {
        float intervalTime;
        int number;
        double framesPerMoment;
    } rows[] = {
        {1.5f, 8, 11.25}, // eight cells to an event of 1.5 s
        {0.5f, 2, 15.0},  {0.75f, 3, 15.0}, {1.0f, 6, 10.0}, {0.5f, 7, 30.0 / 7.0},
    };
    for (const auto& row : rows) {
        audio->clear();
        SoundKeyNode::setIntervalTime(row.intervalTime);
        SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
        std::vector<SoundCell> cells;
        // The remainder keeps degrees within 1 to 7, so the eighth cell wraps round to 1 and still
        // has a recording.
        for (int i = 0; i < row.number; ++i) cells.push_back(cell(1 + i % 7));
        note->playSound(cells, row.number);
        // Two seconds outlast the longest row, whose last moment is due 7 * 0.1875 = 1.3125 s
        // after the first.
        for (int frame = 0; frame < 120; ++frame) step();
        const std::vector<Sound> played = sounds();
        ASSERT_EQ(played.size(), cells.size()) << row.number;
        for (std::size_t i = 1; i < played.size(); ++i) {
            const double frames = (played[i].time - played[0].time) * 60.0;
            EXPECT_NEAR(frames, std::round(frames), 1e-3) << "sounds on a frame";
            // Rounding errors must not add up. At 11.25 frames a moment, the seventh is due at
            // 78.75 and may sound on frame 79; rounding each wait to 11 would put it on frame 77,
            // too far off.
            EXPECT_LE(std::fabs(frames - row.framesPerMoment * static_cast<double>(i)), 0.5 + 1e-3)
                << row.intervalTime << " s / " << row.number << ", moment " << i;
        }
    }
}

TEST_F(SoundKeyNodeSoundTest, ABadHitSoundsTheMelodyTwoOctavesLowAndKeepsTheAccompaniment) {
    SoundKeyNode* note = addNote(event({cell(5, 1)}, {cell(1, 1), cell(3, -1, true)}), SoundKeyNode::SoundButton);
    note->appear();
    // At 0.3 s the button has not lit yet, since that takes 0.6 s, so the hit is graded bad.
    stepPast(0.3);
    ASSERT_TRUE(note->touchBegan({640.0f, 360.0f}, 1));
    stepPast(1.0);
    // The melody's octave is replaced by -2, not lowered by two: octave 1 less 2 would give
    // 5-.mp3. Melody comes first in the list, then the accompaniment with its written octaves.
    EXPECT_EQ(soundFiles(), (std::vector<std::string>{"5=.mp3", "1,.mp3", "3-.mp3"}));
    EXPECT_EQ(note->soundOrganization.getMeanSoundCells()[0].getKeySound().octave, 1) << "the event is unchanged";
}

TEST_F(SoundKeyNodeSoundTest, AGoodOrPerfectHitSoundsTheMelodyAsWritten) {
    // The first time lies in the good stage, from 0.6 to 0.9 s, and the second in the perfect
    // stage, from 0.9 to 1.2 s.
    for (double when : {0.75, 1.0}) {
        audio->clear();
        // The clock is not reset between rounds, so the stage times are counted from here.
        const double start = now();
        SoundKeyNode* note = addNote(event({cell(6, -1, false, true)}), SoundKeyNode::SoundButton);
        note->appear();
        stepPast(start + when);
        ASSERT_TRUE(note->touchBegan({640.0f, 360.0f}, 1));
        step();
        EXPECT_EQ(soundFiles(), std::vector<std::string>{"6-#.mp3"}) << when;
        EXPECT_NEAR(sounds().at(0).time, start + when, kTimeTolerance) << "sounds on the hit";
    }
}

TEST_F(SoundKeyNodeSoundTest, TheSoundDelayIsTheNotesShareOfOneEvent) {
    SoundKeyNode::setIntervalTime(0.5f);
    EXPECT_FLOAT_EQ(addNote(eventOfMoments(4), SoundKeyNode::SoundButton)->getSoundDelayTime(), 0.125f);
    EXPECT_FLOAT_EQ(addNote(eventOfMoments(1), SoundKeyNode::SlideButton)->getSoundDelayTime(), 0.5f);
    SoundOrganization sharing = eventOfMoments(2);
    // Two cells remain, but a number of 0 says the event takes no time of its own, so the delay is
    // 0 instead of a division by zero.
    sharing.setMeanSoundNumber(0);
    EXPECT_FLOAT_EQ(addNote(sharing, SoundKeyNode::SoundButton)->getSoundDelayTime(), 0.0f);
}

TEST_F(SoundKeyNodeSoundTest, ALinkNotesSoundDelayAddsUpItsButtons) {
    SoundKeyNode::setIntervalTime(0.8f);
    SoundKeyNode* note = addNote(eventOfMoments(4), SoundKeyNode::LinkButton, {640.0f, 200.0f});
    note->setValueDirection({200.0f, 1});
    note->scannerPosCallback = [](float seconds) { return ValueDirection{200.0f + 100.0f * seconds, 1}; };
    ASSERT_TRUE(note->addTail(eventOfMoments(4)));
    ASSERT_TRUE(note->addTail(eventOfMoments(2)));
    // Each button adds its own moment: 0.8 / 4 twice and 0.8 / 2 once, 0.8 s in all.
    EXPECT_NEAR(note->getSoundDelayTime(), 0.2f + 0.2f + 0.4f, 1e-6);
}

TEST_F(SoundKeyNodeSoundTest, ALinkButtonSoundsItsOwnEvent) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::LinkButton, {640.0f, 200.0f});
    note->setValueDirection({200.0f, 1});
    note->scannerPosCallback = [](float seconds) { return ValueDirection{200.0f + 100.0f * seconds, 1}; };
    ASSERT_TRUE(note->addTail(event({cell(2)}, {cell(7, -2)})));
    // The position is read while the chain is whole, because finishing it removes the buttons.
    const engine::Vec2 second = note->getLinkChildPos().at(0);
    note->appear();
    stepPast(0.9);
    note->touchBegan({640.0f, 200.0f}, 3);
    // The first event has a single moment lasting the whole 0.5 s, so the second button is due at
    // 0.9 + 0.5 = 1.4 s. Touching it much earlier would be a bad hit and change the melody's
    // recording.
    stepPast(1.4);
    note->touchMoved(second, 3);
    stepPast(2.0);
    EXPECT_EQ(soundFiles(), (std::vector<std::string>{"1.mp3", "2.mp3", "7=.mp3"}));
}

} // namespace
