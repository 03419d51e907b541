/*
 * Drives notes along a stepped test clock and checks what each moment of their show brings: grade,
 * report, finish time, sounds, sprites and removal. The fixture's addNote puts a note in the
 * scene, appear() starts its show, and stepPast() moves the clock to an absolute time, so a note
 * that starts later needs its own start added. Results are read from the fixture's reports,
 * finishTimes and sounds(), which accumulate within a test. The stages seen here are Bad until 0.6
 * s after appear, then Good, Perfect by 0.9 s, and a miss at 1.2 s if a playable note goes
 * untouched.
 */
#include "scenes/SoundKeyNode.h"

#include "Classes/scenes/SoundKeyNodeTestSupport.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

namespace {

using note_testing::cell;
using note_testing::event;
using note_testing::eventOfMoments;
using note_testing::NoteTest;
using note_testing::rest;

class SoundKeyNodeTimelineTest : public NoteTest {};

// The rows sample points where the factor is easy to predict. The middle of Good, 0.75 s, gives
// 0.5. Perfect gives 1.0 at 0.9 s and has dropped to 0.5 at 1.05 s, halfway to the miss at 1.2 s.
// A Bad tap still reports, with factor 0.
TEST_F(SoundKeyNodeTimelineTest, ATapTakesTheGradeAndFactorOfTheStageItFallsIn) {
    const struct {
        double time; // after appear
        SoundKeyNode::TouchGrade grade;
        float factor;
    } rows[] = {
        {0.3, SoundKeyNode::Bad, 0.0f},
        {0.75, SoundKeyNode::Good, 0.5f},
        {0.9, SoundKeyNode::Perfect, 1.0f},
        {1.05, SoundKeyNode::Perfect, 0.5f},
    };
    for (const auto& row : rows) {
        reports.clear();
        // The clock runs on from row to row, so each note's times count from its own start.
        const double start = now();
        SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
        note->appear();
        stepPast(start + row.time);
        EXPECT_TRUE(note->touchBegan({640.0f, 360.0f}, 1)) << row.time;
        ASSERT_EQ(reports.size(), 1u) << row.time;
        EXPECT_EQ(reports[0].grade, row.grade) << row.time;
        EXPECT_NEAR(reports[0].factor, row.factor, kFactorTolerance) << row.time;
        EXPECT_FALSE(reports[0].isLinkChild);
        // A hit note lingers in the scene for 1.5 s, which would reach into the next row, so it is
        // taken out here. The raw pointer must not be used after this.
        note->removeFromParent();
    }
}

TEST_F(SoundKeyNodeTimelineTest, ANoteNeverTouchedIsMissedAtOnePointTwoSecondsWithOneReport) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
    note->appear();
    stepPast(1.19);
    EXPECT_TRUE(reports.empty());
    // touchGrade follows the current stage, so it reads Perfect on a note nobody has touched; the
    // verdict is what the report carries.
    EXPECT_EQ(note->touchGrade, SoundKeyNode::Perfect);
    stepPast(1.21);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].grade, SoundKeyNode::Miss);
    EXPECT_FLOAT_EQ(reports[0].factor, 0.0f);
    ASSERT_EQ(finishTimes.size(), 1u);
    EXPECT_NEAR(finishTimes[0], 1.2, kTimeTolerance);
    EXPECT_FALSE(note->isActive);
    // By now the finished note may have left the scene and been freed, so the checks below read
    // the fixture's records and not the raw pointer.
    stepPast(4.0);
    EXPECT_EQ(reports.size(), 1u) << "a note reports once";
    EXPECT_TRUE(sounds().empty()) << "a miss sounds nothing";
}

TEST_F(SoundKeyNodeTimelineTest, TheButtonLightsUpWhenTheGoodStageBegins) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
    note->appear();
    EXPECT_EQ(note->buttonSprite->getColor(), engine::Color3B::black());
    EXPECT_EQ(note->buttonSprite->getOpacity(), 150);
    // 0.59 and 0.61 s bracket the switch at 0.6 s.
    stepPast(0.59);
    EXPECT_EQ(note->buttonSprite->getSpriteFrameName(), "game_sound_dark_button.png");
    EXPECT_EQ(note->touchGrade, SoundKeyNode::Bad);
    stepPast(0.61);
    EXPECT_EQ(note->buttonSprite->getSpriteFrameName(), "game_sound_light_button.png");
    EXPECT_EQ(note->touchGrade, SoundKeyNode::Good);
    EXPECT_EQ(note->buttonSprite->getColor(), engine::Color3B::white());
    EXPECT_EQ(note->buttonSprite->getOpacity(), 255);
}

TEST_F(SoundKeyNodeTimelineTest, AFinishedNoteStaysInTheSceneIntervalTimePlusOneSecond) {
    // The reference keeps the note alive after the scene drops it, so getParent() can still be
    // asked at the end.
    engine::RefPtr<SoundKeyNode> note(addNote(event({cell(1)}), SoundKeyNode::SoundButton));
    note->appear();
    stepPast(0.9);
    note->touchBegan({640.0f, 360.0f}, 1);
    const double hit = now();
    ASSERT_EQ(finishTimes.size(), 1u);
    // The stay of 1.5 s is an interval of 0.5 s plus one second. With a hit near 0.9 s the note is
    // due out near 2.4 s, so the two checks fall at about 2.35 and 2.45 s.
    stepPast(hit + 1.5 - 0.05);
    EXPECT_EQ(note->getParent(), scene);
    stepPast(hit + 1.5 + 0.05);
    EXPECT_EQ(note->getParent(), nullptr);
}

TEST_F(SoundKeyNodeTimelineTest, ARestIsHiddenNeverJudgedAndFinishesAtItsPerfectMomentWithItsAccompaniment) {
    SoundKeyNode* note = addNote(rest({cell(3, -1)}), SoundKeyNode::SoundButton);
    ASSERT_TRUE(note->isEmpty());
    note->appear();
    EXPECT_FALSE(note->isVisible());
    // A playable note would accept a tap at this point, so the refusal comes from the note being a
    // rest and not from the timing.
    stepPast(0.85);
    EXPECT_FALSE(note->touchBegan({640.0f, 360.0f}, 1)) << "its invisible spot takes no touch";
    stepPast(0.95);
    ASSERT_EQ(finishTimes.size(), 1u);
    EXPECT_NEAR(finishTimes[0], 0.9, kTimeTolerance);
    ASSERT_EQ(sounds().size(), 1u);
    // The octave of -1 given to cell() appears as the minus sign in the file name.
    EXPECT_EQ(sounds()[0].file, "3-.mp3");
    EXPECT_NEAR(sounds()[0].time, 0.9, kTimeTolerance);
    stepPast(3.0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(finishTimes.size(), 1u);
}

TEST_F(SoundKeyNodeTimelineTest, AnAutoPlayedNoteSoundsOnTimeAndNeverReports) {
    SoundKeyNode* note = addNote(event({cell(2)}, {cell(5, -1)}), SoundKeyNode::SoundButton);
    note->setAutoPlaySound();
    note->appear();
    EXPECT_FALSE(note->isVisible());
    stepPast(0.95);
    // Main cell first, accompaniment second: the checks below rely on that order.
    ASSERT_EQ(sounds().size(), 2u);
    EXPECT_EQ(sounds()[0].file, "2.mp3");
    EXPECT_EQ(sounds()[1].file, "5-.mp3");
    EXPECT_NEAR(sounds()[0].time, 0.9, kTimeTolerance);
    ASSERT_EQ(finishTimes.size(), 1u);
    EXPECT_NEAR(finishTimes[0], 0.9, kTimeTolerance);
    stepPast(3.0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SoundKeyNodeTimelineTest, AHiddenAutoPlayedNoteUnderTheFingerIsHitEarlyAndReportsNothing) {
    SoundKeyNode* note = addNote(event({cell(2)}), SoundKeyNode::SoundButton);
    note->setAutoPlaySound();
    note->appear();
    stepPast(0.3);
    // Unlike a rest, a hidden auto-played note does take the finger. The tap at 0.3 s falls in Bad
    // and uses the note up, so its regular sounding at 0.9 s must not follow; the single sound
    // still counted at 3.0 s shows that.
    EXPECT_TRUE(note->touchBegan({640.0f, 360.0f}, 1));
    step();
    EXPECT_EQ(soundFiles(), std::vector<std::string>{"2=.mp3"}) << "a bad hit sounds two octaves low";
    EXPECT_EQ(finishTimes.size(), 1u);
    stepPast(3.0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(SoundKeyNodeTimelineTest, PausingHoldsTheStageClockAndTheActions) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
    note->appear();
    stepPast(0.3);
    // Both values are sampled because stage time and the button's scaling could run separately. If
    // only one stopped, the picture would drift away from the judging.
    const float scale = note->buttonSprite->getScale();
    const float stageTime = note->stageTime;
    note->pauseThis(true);
    step(120);
    EXPECT_FLOAT_EQ(note->stageTime, stageTime);
    EXPECT_FLOAT_EQ(note->buttonSprite->getScale(), scale);
    EXPECT_EQ(note->touchGrade, SoundKeyNode::Bad);
    note->pauseThis(false);
    const double resumed = now();
    stepPast(resumed + 0.45); // 0.75 s of unpaused show
    EXPECT_TRUE(note->touchBegan({640.0f, 360.0f}, 1));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].grade, SoundKeyNode::Good);
    // The same factor as an unpaused tap at 0.75 s, so the 120 paused steps cost the player
    // nothing.
    EXPECT_NEAR(reports[0].factor, 0.5f, kFactorTolerance);
}

TEST_F(SoundKeyNodeTimelineTest, AHitShowsItsGradePictureAtTheNoteCentre) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
    note->appear();
    stepPast(0.9);
    note->touchBegan({640.0f, 360.0f}, 1);
    bool shown = false;
    // The picture is a child of the note, so (0, 0) is the note's own centre. Its order of 2 draws
    // it over the burst, which sits at 1.
    for (engine::Node* child : note->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getSpriteFrameName() == "game_effect_text_perfect.png") {
            shown = true;
            EXPECT_EQ(sprite->getLocalZOrder(), 2);
            EXPECT_EQ(sprite->getPosition(), engine::Vec2(0.0f, 0.0f));
        }
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(note->buttonSprite->isVisible());
}

// Returns the first armature among the note's direct children, or null when there is none. The
// null result doubles as the sign that a burst has removed itself.
engine::Armature* hitEffectOf(const SoundKeyNode& note) {
    for (engine::Node* child : note.getChildren()) {
        if (auto* armature = dynamic_cast<engine::Armature*>(child)) return armature;
    }
    return nullptr;
}

TEST_F(SoundKeyNodeTimelineTest, AHitBurstsWithTheMovementOfItsKindAndTheBurstRemovesItselfWhenDone) {
    engine::FileUtils::getInstance().addSearchPath("res/armature");
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo("soundButtonEffect.ExportJson"));
    const struct {
        SoundKeyNode::SoundKeyType kind;
        const char* movement;
    } rows[] = {
        {SoundKeyNode::SoundButton, "boom"},
        {SoundKeyNode::SlideButton, "boom2"},
        {SoundKeyNode::LinkButton, "boom3"},
    };
    for (const auto& row : rows) {
        const double start = now();
        SoundKeyNode* note = addNote(eventOfMoments(1), row.kind);
        note->appear();
        stepPast(start + 0.9);
        // click() hits all three kinds the same way. Going through touchBegan() would not do,
        // since a slide is judged only once the finger moves.
        note->click();
        engine::Armature* effect = hitEffectOf(*note);
        ASSERT_NE(effect, nullptr) << row.movement;
        EXPECT_EQ(effect->getArmatureName(), "soundButtonEffect");
        EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), row.movement);
        EXPECT_EQ(effect->getLocalZOrder(), 1);
        // This is 0.5 s after the hit: long enough for the burst to end, yet well inside the 1.5 s
        // the note stays, so the raw pointer is still good. Earlier rows' notes may still be in
        // the scene, which does no harm because the search looks inside one note.
        stepPast(start + 1.4);
        EXPECT_EQ(hitEffectOf(*note), nullptr) << row.movement << " is removed once complete";
        EXPECT_EQ(note->getParent(), scene) << "the note itself lingers";
    }
}

} // namespace
