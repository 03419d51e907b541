/*
 * Tests link notes, chains of buttons that one touch traces in order. A chain begins with the
 * button made along with the note and grows through addTail, which asks scannerPosCallback about
 * the moment the new event falls due. Tests build the chain first, then call appear() and step the
 * play clock, comparing button states and recorded callbacks with times worked out by hand. With
 * the fixture's event of 0.5 s and four moments in it, successive buttons fall due 0.5 / 4 = 0.125
 * s apart.
 */
#include "scenes/SoundKeyNode.h"

#include "Classes/scenes/SoundKeyNodeTestSupport.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using note_testing::cell;
using note_testing::event;
using note_testing::eventOfMoments;
using note_testing::NoteTest;

using ChildRef = engine::RefPtr<SoundKeyNode::LinkChild>;

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class SoundKeyNodeLinkChainTest : public NoteTest {
protected:
    // A link note of `buttons` buttons of four moments each, the scanner
    // rising 100 px a second from the note's height.
    SoundKeyNode* addChain(int buttons, engine::Vec2 at = {640.0f, 200.0f}) {
        SoundKeyNode* note = addNote(eventOfMoments(4), SoundKeyNode::LinkButton, at);
        // Direction 1 here and in the callback keeps the scanner rising throughout, so addTail is
        // not refused because of a turn.
        note->setValueDirection({at.y, 1});
        note->scannerPosCallback = [at](float seconds) { return ValueDirection{at.y + 100.0f * seconds, 1}; };
        // Counting starts at 1 because addNote has already produced the first button.
        for (int i = 1; i < buttons; ++i) EXPECT_TRUE(note->addTail(eventOfMoments(4))) << "button " << i;
        return note;
    }

    // The copied references keep the buttons alive and readable after the note has emptied its own
    // list, which happens when a chain finishes.
    static std::vector<ChildRef> childrenOf(const SoundKeyNode& note) {
        return {note.linkChildren.begin(), note.linkChildren.end()};
    }

    // Button positions are relative to the note, while touches are given in world coordinates.
    static engine::Vec2 worldOf(const SoundKeyNode& note, const ChildRef& child) {
        return note.convertToWorldSpace(child->button->getPosition());
    }
};

// Buttons pop up 0.0625 s apart but fall due 0.125 s apart, so the later ones wait longer between
// lighting and becoming perfect. For button 3 that is 0.7875 s to light, 1.275 s to become perfect
// and 1.575 s to be missed.
TEST_F(SoundKeyNodeLinkChainTest, ButtonsPopUpLightAndBecomePerfectWhenTheirEventsFallDue) {
    SoundKeyNode* note = addChain(4);
    const std::vector<ChildRef> children = childrenOf(*note);
    note->appear();
    struct Moments {
        // The value -1 means not seen yet. It makes the checks below record only the first frame
        // of each state, and a state that never comes fails its comparison.
        double popUp = -1, lit = -1, perfect = -1, missed = -1;
    };
    std::vector<Moments> seen(children.size());
    // The loop runs past 1.575 s, when the last button is missed, so the final report and the
    // finish are both recorded.
    while (now() < 2.0) {
        step();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const SoundKeyNode::LinkChild& child = *children[i];
            Moments& m = seen[i];
            if (m.popUp < 0 && child.button->getScale() > 0.0f) m.popUp = now();
            if (m.lit < 0 && child.touchGrade == SoundKeyNode::Good) m.lit = now();
            if (m.perfect < 0 && child.touchGrade == SoundKeyNode::Perfect) m.perfect = now();
            if (m.missed < 0 && child.touchGrade == SoundKeyNode::Miss) m.missed = now();
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const double n = static_cast<double>(i);
        // Each value is seen at the end of the frame in which it changed.
        EXPECT_NEAR(seen[i].popUp, 0.0625 * n, 1.5 * testing_support::kFrame) << "button " << i;
        EXPECT_NEAR(seen[i].lit, 0.6 + 0.0625 * n, kTimeTolerance) << "button " << i;
        EXPECT_NEAR(seen[i].perfect, 0.9 + 0.125 * n, kTimeTolerance) << "button " << i;
        EXPECT_NEAR(seen[i].missed, 1.2 + 0.125 * n, kTimeTolerance) << "button " << i;
        // The delay is the time from lighting to perfect: for button 3, 0.3 + 0.375 - 0.1875 =
        // 0.4875 s, which equals 1.275 - 0.7875.
        EXPECT_NEAR(children[i]->perfectDelay, 0.3 + 0.125 * n - 0.0625 * n, 1e-5) << "button " << i;
    }
    ASSERT_EQ(reports.size(), 1u) << "a chain never touched makes one main report";
    EXPECT_EQ(reports[0].grade, SoundKeyNode::Miss);
    EXPECT_FALSE(reports[0].isLinkChild);
    // The single miss comes at the last button's run-out, 1.2 + 3 * 0.125, and not at the first
    // button's 1.2 s.
    EXPECT_NEAR(reports[0].time, 1.575, kTimeTolerance);
    ASSERT_EQ(finishTimes.size(), 1u);
    EXPECT_NEAR(finishTimes[0], 1.575, kTimeTolerance);
}

TEST_F(SoundKeyNodeLinkChainTest, AChainTracedToTheEndMakesOneMainAndThreeLinkChildReports) {
    SoundKeyNode* note = addChain(4);
    const std::vector<ChildRef> children = childrenOf(*note);
    note->appear();
    stepPast(0.9);
    ASSERT_TRUE(note->touchBegan(worldOf(*note, children[0]), 9));
    for (std::size_t i = 1; i < children.size(); ++i) {
        // The finger reaches each button as it becomes perfect: 1.025, 1.15 and 1.275 s. Moving
        // earlier would earn a lower grade.
        stepPast(0.9 + 0.125 * static_cast<double>(i));
        EXPECT_TRUE(note->touchMoved(worldOf(*note, children[i]), 9));
    }
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_FALSE(reports[0].isLinkChild);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].grade, SoundKeyNode::Perfect) << i;
        EXPECT_NEAR(reports[i].factor, 1.0f, kFactorTolerance) << i;
        EXPECT_EQ(reports[i].isLinkChild, i > 0) << i;
    }
    // The last hit already ends the chain and empties its buttons, before the finger is lifted.
    EXPECT_EQ(note->getLinkButtonNumber(), 0);
    ASSERT_EQ(finishTimes.size(), 1u);
    // Lifting the finger after the finish must add no report. The long wait also lets the delayed
    // moments of the last button sound before they are counted.
    note->touchEnded(9);
    stepPast(3.0);
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(soundFiles().size(), 16u) << "four moments for each of four buttons";
}

TEST_F(SoundKeyNodeLinkChainTest, AChainReleasedAfterTwoButtonsReportsOnlyOneMissForTheRest) {
    SoundKeyNode* note = addChain(4);
    const std::vector<ChildRef> children = childrenOf(*note);
    note->appear();
    stepPast(0.9);
    ASSERT_TRUE(note->touchBegan(worldOf(*note, children[0]), 9));
    // This is 0.9 + 0.125, the moment the second button becomes perfect.
    stepPast(1.025);
    note->touchMoved(worldOf(*note, children[1]), 9);
    EXPECT_TRUE(note->touchEnded(9));
    // Lifting the finger ends play at once and darkens the buttons left over, but their shared
    // miss is reported only when the last of them runs out, at 1.2 + 0.375 = 1.575 s.
    EXPECT_FALSE(note->isActive);
    EXPECT_EQ(children[2]->button->getSpriteFrameName(), "game_link_dark_button.png");
    EXPECT_EQ(children[3]->line->getSpriteFrameName(), "game_link_dark_line.png");
    stepPast(1.1);
    EXPECT_FALSE(note->touchMoved(worldOf(*note, children[2]), 9)) << "the lifted touch owns nothing";
    EXPECT_FALSE(note->touchBegan(worldOf(*note, children[0]), 10)) << "a chain starts only once";
    stepPast(3.0);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FALSE(reports[0].isLinkChild);
    EXPECT_EQ(reports[1].grade, SoundKeyNode::Perfect);
    EXPECT_TRUE(reports[1].isLinkChild);
    EXPECT_EQ(reports[2].grade, SoundKeyNode::Miss);
    EXPECT_TRUE(reports[2].isLinkChild);
    EXPECT_NEAR(reports[2].time, 1.575, kTimeTolerance) << "the last button's run-out";
    // Two played buttons of four moments each make eight sounds.
    EXPECT_EQ(soundFiles().size(), 8u) << "the unplayed buttons stay silent";
}

// Successive buttons rise by only 100 * 0.125 = 12.5 px, so the 100 px between neighbours after
// the first pair has to come mostly from sideways placement. The three starting points try both
// side edges and the middle.
TEST_F(SoundKeyNodeLinkChainTest, EveryNewButtonStandsAtTheScannerHeightClearOfTheOthersAndTheEdges) {
    for (float x : {100.0f, 640.0f, 1180.0f}) {
        SoundKeyNode* note = addChain(5, {x, 150.0f});
        const std::vector<ChildRef> children = childrenOf(*note);
        ASSERT_EQ(children.size(), 5u);
        float due = SoundKeyNode::getLifeTime();
        for (std::size_t i = 1; i < children.size(); ++i) {
            // An event falls due one moment after the one before it. With a life time of 0.9 s,
            // button 1 is due at 1.025 s and stands at 150 + 102.5 = 252.5.
            due += 0.125f;
            const engine::Vec2 world = worldOf(*note, children[i]);
            EXPECT_NEAR(world.y, 150.0f + 100.0f * due, 1e-3) << x << " button " << i;
            EXPECT_GE(world.x, 80.0f) << x << " button " << i;
            EXPECT_LE(world.x, 1200.0f) << x << " button " << i;
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_GE(distance(children[i]->button->getPosition(), children[j]->button->getPosition()), 100.0f)
                    << x << " buttons " << j << ", " << i;
            }
            ASSERT_TRUE(children[i]->line);
            EXPECT_FALSE(children[i]->line->isVisible());
            const float gap = distance(children[i]->button->getPosition(), children[i - 1]->button->getPosition());
            // The gap runs from centre to centre, so the line is 66 shorter than it.
            EXPECT_NEAR(children[i]->line->getContentSize().width, gap - 66.0f, 1e-3);
        }
        // A line joins a button to the one before it, so the first has none.
        EXPECT_FALSE(children[0]->line);
        // Takes the finished chain off the stage before the next one is built; the fixture's list
        // still holds a reference to it.
        note->removeFromParent();
    }
}

// Five buttons are the limit, counting the one made with the note. A refused call leaves the count
// as it was, and a note of another kind has no link buttons.
TEST_F(SoundKeyNodeLinkChainTest, AddTailRefusesASixthButtonAndOtherKinds) {
    SoundKeyNode* note = addChain(5);
    EXPECT_FALSE(note->addTail(eventOfMoments(4)));
    EXPECT_EQ(note->getLinkButtonNumber(), 5);
    SoundKeyNode* tap = addNote(eventOfMoments(4), SoundKeyNode::SoundButton);
    EXPECT_FALSE(tap->addTail(eventOfMoments(4)));
    EXPECT_EQ(tap->getLinkButtonNumber(), 0);
}

TEST_F(SoundKeyNodeLinkChainTest, AChainStopsAtAButtonThatWouldFallDueAfterTheScannerTurned) {
    SoundKeyNode* note = addNote(eventOfMoments(4), SoundKeyNode::LinkButton, {640.0f, 400.0f});
    note->setValueDirection({400.0f, 1});
    std::vector<float> asked;
    note->scannerPosCallback = [&asked](float seconds) {
        asked.push_back(seconds);
        // The scanner turns after 1.2 s. The tails are asked about at 1.025, 1.15 and 1.275 s, so
        // only the third meets direction 2 and is refused.
        return ValueDirection{450.0f, seconds > 1.2f ? 2 : 1};
    };
    EXPECT_TRUE(note->addTail(eventOfMoments(4)));
    EXPECT_TRUE(note->addTail(eventOfMoments(4)));
    EXPECT_FALSE(note->addTail(eventOfMoments(4)));
    EXPECT_EQ(note->getLinkButtonNumber(), 3);
    // Each addTail asks once, the refused one included, so a callback that counts or records sees
    // one call per attempt.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_NEAR(asked[0], 0.9f + 0.125f, 1e-5);
    EXPECT_NEAR(asked[2], 0.9f + 0.375f, 1e-5);
}

TEST_F(SoundKeyNodeLinkChainTest, AddTailGivesUpWhenNoPlaceIsClearOfTheChain) {
    // Near the right edge with the scanner level: the clamp pulls every
    // candidate on the right onto the second button, and every one on the
    // left lands on the first.
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
        engine::Random::getInstance().seed(seed);
        SoundKeyNode* note = addNote(eventOfMoments(4), SoundKeyNode::LinkButton, {1070.0f, 300.0f});
        note->setValueDirection({300.0f, 1});
        note->scannerPosCallback = [](float) { return ValueDirection{300.0f, 1}; };
        ASSERT_TRUE(note->addTail(eventOfMoments(4)));
        // Positions are relative to the note, so a negative x means the random choice went left.
        // That layout does not produce the crowding wanted here, so the next seed is tried.
        if (note->linkChildren.back()->button->getPositionX() < 0.0f) {
            note->removeFromParent();
            continue;
        }
        EXPECT_FALSE(note->addTail(eventOfMoments(4)));
        EXPECT_EQ(note->getLinkButtonNumber(), 2);
        return;
    }
    // Without this the test would pass without having checked anything if every seed chose the
    // left.
    FAIL() << "no seed put the second button on the right";
}

// The first button is left out because it stands at the note's own position, so three buttons give
// two positions.
TEST_F(SoundKeyNodeLinkChainTest, LinkChildPositionsAreTheWorldPositionsOfTheButtonsAfterTheFirst) {
    SoundKeyNode* note = addChain(3, {500.0f, 200.0f});
    const std::vector<engine::Vec2> positions = note->getLinkChildPos();
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0], note->linkChildren.at(1)->button->getPosition() + engine::Vec2(500.0f, 200.0f));
    EXPECT_EQ(positions[1], note->linkChildren.at(2)->button->getPosition() + engine::Vec2(500.0f, 200.0f));
}

// A link note has one button before any addTail, at the note's origin and carrying the same event.
TEST_F(SoundKeyNodeLinkChainTest, TheFirstButtonTakesTheNotesEvent) {
    SoundKeyNode* note = addNote(event({cell(3), cell(4)}), SoundKeyNode::LinkButton);
    ASSERT_EQ(note->getLinkButtonNumber(), 1);
    EXPECT_EQ(note->linkChildren.front()->soundOrganization, event({cell(3), cell(4)}));
    EXPECT_EQ(note->linkChildren.front()->button->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_FALSE(note->isEmpty());
}

TEST_F(SoundKeyNodeLinkChainTest, PausingAChainHoldsItsButtonsAndLines) {
    SoundKeyNode* note = addChain(3);
    const std::vector<ChildRef> children = childrenOf(*note);
    note->appear();
    stepPast(0.5);
    note->pauseThis(true);
    const float lineOpacity = children[2]->line->getOpacity();
    // Ninety frames are 1.5 s, enough for the first button to be missed if the pause did not hold
    // its stages.
    step(90);
    EXPECT_EQ(children[0]->touchGrade, SoundKeyNode::Bad);
    EXPECT_FLOAT_EQ(children[2]->line->getOpacity(), lineOpacity);
    note->pauseThis(false);
    // The wait is counted from the current play time, since the clock ran on during the pause. The
    // note itself has lived about 0.5 + 0.45 = 0.95 s, just inside the perfect stage that starts
    // at 0.9 s.
    stepPast(now() + 0.45);
    EXPECT_EQ(children[0]->touchGrade, SoundKeyNode::Perfect);
}

} // namespace
