/*
 * Checks which touches a note accepts and what they lead to. A tap note is judged as soon as a
 * finger lands within its radius, while a slide first claims the touch id, then waits for a long
 * enough move in the arrow's direction. touchBegan, touchMoved and touchEnded return whether the
 * note took the touch, not whether it was hit; hits are counted in the fixture's reports. Unless a
 * test says otherwise, appear() has to come first and the clock is moved into a stage before
 * touching.
 */
#include "scenes/SoundKeyNode.h"

#include "Classes/scenes/SoundKeyNodeTestSupport.h"
#include "common/Untility.h"

#include <gtest/gtest.h>

namespace {

using note_testing::cell;
using note_testing::event;
using note_testing::NoteTest;

// The spot where the fixture's notes sit; the distances in the tests are measured from here.
const engine::Vec2 kCentre{640.0f, 360.0f};

class SoundKeyNodeTouchTest : public NoteTest {};

TEST_F(SoundKeyNodeTouchTest, ATapHitsOnlyInsideTheTouchRadius) {
    const struct {
        float distance;
        bool hits;
    } rows[] = {{59.0f, true}, {61.0f, false}};
    for (const auto& row : rows) {
        reports.clear();
        const double start = now();
        SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
        note->appear();
        stepPast(start + 0.9);
        EXPECT_EQ(note->touchBegan(kCentre + engine::Vec2(0.0f, row.distance), 1), row.hits) << row.distance;
        EXPECT_EQ(reports.size(), row.hits ? 1u : 0u) << row.distance;
        // A tap outside the radius must leave the note active, so that a later one can still hit
        // it.
        EXPECT_EQ(note->isActive, !row.hits) << row.distance;
        note->removeFromParent();
    }
}

TEST_F(SoundKeyNodeTouchTest, ANoteTakesNoTouchBeforeItAppears) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
    EXPECT_FALSE(note->touchBegan(kCentre, 1));
    EXPECT_TRUE(reports.empty());
}

// Passing rows are up to 20 degrees off and failing ones start at 25, so the tolerance lies
// between. Likewise 50 points is too short and 61 is enough. The rows near 180 degrees catch an
// angle difference taken without wrapping.
TEST_F(SoundKeyNodeTouchTest, ASwipeCompletesOnlyWhenLongEnoughAndWithinTheArrowTolerance) {
    const struct {
        float arrow;
        float swipe;
        float distance;
        bool hits;
    } rows[] = {
        {45.0f, 65.0f, 70.0f, true},     // 20 degrees off
        {45.0f, 25.0f, 70.0f, true},     // 20 degrees off, other side
        {45.0f, 70.0f, 70.0f, false},    // 25 degrees off
        {45.0f, 45.0f, 50.0f, false},    // too short
        {-135.0f, 170.0f, 70.0f, false}, // |-135 - 170| = 305, which wraps to 55
        {170.0f, -175.0f, 70.0f, true},  // 345 wraps to 15
        {-45.0f, -45.0f, 61.0f, true},
    };
    for (const auto& row : rows) {
        reports.clear();
        const double start = now();
        SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SlideButton);
        note->setSlideAngle(row.arrow);
        note->appear();
        stepPast(start + 0.9);
        ASSERT_TRUE(note->touchBegan(kCentre, 4));
        EXPECT_TRUE(reports.empty()) << "a slide is judged on the move";
        // True even in the rows that fail: the slide owns touch 4 and consumes its moves whether
        // or not they complete the swipe.
        EXPECT_TRUE(note->touchMoved(kCentre + GetVec2ForAngleAndDistance(row.swipe, row.distance), 4));
        EXPECT_EQ(reports.size(), row.hits ? 1u : 0u)
            << row.arrow << " swiped at " << row.swipe << " for " << row.distance;
        note->removeFromParent();
    }
}

TEST_F(SoundKeyNodeTouchTest, ASlideAnswersOnlyToTheTouchThatWentDownOnIt) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SlideButton);
    note->setSlideAngle(45.0f);
    note->appear();
    stepPast(0.9);
    ASSERT_TRUE(note->touchBegan(kCentre, 4));
    // Touch 5 makes a swipe that would count if it came from touch 4, so only the id can be the
    // cause of the refusal.
    EXPECT_FALSE(note->touchMoved(kCentre + GetVec2ForAngleAndDistance(45.0f, 80.0f), 5));
    EXPECT_FALSE(note->touchEnded(5));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(note->touchMoved(kCentre + GetVec2ForAngleAndDistance(45.0f, 80.0f), 4));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].grade, SoundKeyNode::Perfect);
}

TEST_F(SoundKeyNodeTouchTest, TouchingASlideAndLiftingWithoutMovingLeavesItActiveUntilItIsMissed) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SlideButton);
    note->appear();
    stepPast(0.8);
    ASSERT_TRUE(note->touchBegan(kCentre, 2));
    EXPECT_TRUE(note->touchEnded(2));
    // -1 means that no touch is held, which lets another finger claim the slide.
    EXPECT_EQ(note->touchId, -1);
    EXPECT_TRUE(note->isActive);
    stepPast(1.19);
    EXPECT_TRUE(reports.empty());
    stepPast(1.21);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].grade, SoundKeyNode::Miss);
}

TEST_F(SoundKeyNodeTouchTest, ANewTouchMaySwipeASlideAfterTheFirstLifted) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SlideButton);
    note->setSlideAngle(135.0f);
    note->appear();
    stepPast(0.7);
    note->touchBegan(kCentre, 2);
    note->touchEnded(2);
    ASSERT_TRUE(note->touchBegan(kCentre + engine::Vec2(10.0f, 0.0f), 3));
    // The swipe is laid out from the second finger's own landing point, 10 points off centre, and
    // not from the first finger's. At 0.7 s the stage is Good.
    note->touchMoved(kCentre + engine::Vec2(10.0f, 0.0f) + GetVec2ForAngleAndDistance(135.0f, 65.0f), 3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].grade, SoundKeyNode::Good);
}

TEST_F(SoundKeyNodeTouchTest, ATapNoteOwnsNoTouch) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton);
    note->appear();
    stepPast(0.9);
    ASSERT_TRUE(note->touchBegan(kCentre, 3));
    // The tap was judged on landing, so no id is kept and the later move and lift of the same
    // finger are refused.
    EXPECT_EQ(note->touchId, -1);
    EXPECT_FALSE(note->touchMoved(kCentre, 3));
    EXPECT_FALSE(note->touchEnded(3));
}

} // namespace
