/*
 * Tests where notes are put on a field 1280 wide: the collision rule, the placing of one note by
 * placeNote(), and the placing of a group at one height by placeRow(). The fixture makes real
 * notes in a running scene and hands the placement an explicit list of live ones, which is all it
 * measures against. Places are random, so the tests check limits, distances and shares instead of
 * exact positions. A note that finds no room is marked as auto-played and given up, and still has
 * to appear.
 */
#include "scenes/NotePlacement.h"

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float kWidth = 1280.0f;

SoundOrganization noteEvent(int degree) {
    SoundOrganization e;
    e.setMeanSoundCells({SoundCell(false, PianoKeySound(degree, 0, false))});
    return e;
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class NotePlacementTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runNewScene();
        // A fixed seed makes the random places the same on every run, which the test of shares in
        // particular needs.
        engine::Random::getInstance().seed(99);
        SoundKeyNode::setIntervalTime(0.5f);
    }

    // The scene becomes the note's parent, so tests can hold it by bare pointer until they remove
    // it.
    SoundKeyNode* note(SoundKeyNode::SoundKeyType kind = SoundKeyNode::SoundButton, int degree = 1) {
        SoundKeyNode* n = SoundKeyNode::create(noteEvent(degree), kind);
        scene->addChild(n);
        return n;
    }
    SoundKeyNode* noteAt(float x, float y, SoundKeyNode::SoundKeyType kind = SoundKeyNode::SoundButton,
                         int degree = 1) {
        SoundKeyNode* n = note(kind, degree);
        n->setPosition(x, y);
        return n;
    }
    // For a row the order of the list matters: placeRow() sets the members from left to right in
    // it.
    static engine::RefVector<SoundKeyNode*> list(std::initializer_list<SoundKeyNode*> notes) {
        engine::RefVector<SoundKeyNode*> out;
        for (SoundKeyNode* n : notes) out.pushBack(n);
        return out;
    }

    engine::Scene* scene = nullptr;
    const NotePlacement placement{kWidth};
};

TEST_F(NotePlacementTest, NotesCloserThan140PixelsCollide) {
    struct Case {
        const char* name;
        float dx;
        float dy;
        bool collides;
    };
    // The limit itself is free: 140 does not collide. On the diagonals, 90 and 100 give about
    // 134.5, which is inside, and 100 and 100 give about 141.4, which is outside.
    for (const Case& c :
         {Case{"139 apart", 139.0f, 0.0f, true}, Case{"140 apart", 140.0f, 0.0f, false},
          Case{"on a diagonal inside", 90.0f, 100.0f, true}, Case{"on a diagonal outside", 100.0f, 100.0f, false}}) {
        SCOPED_TRACE(c.name);
        SoundKeyNode* a = noteAt(500.0f, 300.0f);
        SoundKeyNode* b = noteAt(500.0f + c.dx, 300.0f + c.dy);
        // Notes of earlier rounds still stand in the scene at the same spot, but they are not in
        // the list and so do not count.
        EXPECT_EQ(NotePlacement::collides(a, list({a, b})), c.collides);
    }
}

TEST_F(NotePlacementTest, RestsAndTheNoteItselfNeverCollide) {
    SoundKeyNode* a = noteAt(500.0f, 300.0f);
    SoundKeyNode* restNote = noteAt(500.0f, 300.0f, SoundKeyNode::SoundButton, 0);
    // The two share one position, and the note is in its own list, so both exemptions are needed
    // for a false result.
    EXPECT_FALSE(NotePlacement::collides(a, list({a, restNote})));
    EXPECT_FALSE(NotePlacement::collides(restNote, list({a, restNote})));
}

TEST_F(NotePlacementTest, ALinkNotesLaterButtonsCollideToo) {
    SoundKeyNode* link = noteAt(400.0f, 200.0f, SoundKeyNode::LinkButton);
    ASSERT_TRUE(link->addTail(noteEvent(2)));
    const std::vector<engine::Vec2> buttons = link->getLinkChildPos();
    ASSERT_EQ(buttons.size(), 1u);
    // 130 px beyond the button, on the far side from the link's first button.
    const engine::Vec2 away = buttons[0] - link->getPosition();
    // Dividing by the length of away makes it a unit step, so the point lies exactly 130 past the
    // button.
    const engine::Vec2 beyond = buttons[0] + away * (130.0f / distance(buttons[0], link->getPosition()));
    SoundKeyNode* nearButton = noteAt(beyond.x, beyond.y);
    // Rules out the link's first button as the cause, so the collision below can come from the
    // later button alone.
    ASSERT_GE(distance(nearButton->getPosition(), link->getPosition()), 140.0f);
    EXPECT_TRUE(NotePlacement::collides(nearButton, list({link, nearButton})));
    SoundKeyNode* far = noteAt(1100.0f, 600.0f);
    EXPECT_FALSE(NotePlacement::collides(far, list({link, far})));
}

TEST_F(NotePlacementTest, ARestGetsItsHeightButNoPlace) {
    SoundKeyNode* restNote = note(SoundKeyNode::SoundButton, 0);
    // The first value is the height and the second the pass direction. The x of 0 checked below is
    // the untouched starting value.
    placement.placeNote(restNote, {333.0f, 2}, list({restNote}));
    EXPECT_FLOAT_EQ(restNote->getPositionY(), 333.0f);
    EXPECT_FLOAT_EQ(restNote->getPositionX(), 0.0f);
    EXPECT_EQ(restNote->passDirection, 2);
    EXPECT_FALSE(restNote->isAutoPlay);
}

TEST_F(NotePlacementTest, TwoThirdsOfTheNotesChooseTheMiddleOfTheField) {
    int central = 0;
    constexpr int kNotes = 600;
    for (int i = 0; i < kNotes; ++i) {
        SoundKeyNode* n = note();
        // The note is alone in its list, so no collision shifts the shares.
        placement.placeNote(n, {300.0f, 1}, list({n}));
        const float x = n->getPositionX();
        ASSERT_GE(x, 80.0f);
        ASSERT_LE(x, 1200.0f);
        // The band is 672 of the 1120 usable pixels, six tenths. The expected share is therefore
        // 2/3 + 1/3 * 0.6, about 0.867 or 520 of the 600 notes, with 30 either way allowed.
        if (x >= 304.0f && x <= 976.0f) ++central;
        n->removeFromParent();
    }
    // Two thirds in the band, and six tenths of the other third land there too.
    EXPECT_NEAR(static_cast<float>(central) / kNotes, 2.0f / 3.0f + 0.2f, 0.05f);
}

TEST_F(NotePlacementTest, ANoteFindsAFreePlaceBesideTheLiveNotes) {
    // At this height the three notes leave free only 80 to 160, 440 to 500, 780 to 840 and 1120 to
    // 1200, a quarter of the usable width, so a first random pick will often have to be replaced.
    engine::RefVector<SoundKeyNode*> live =
        list({noteAt(300.0f, 300.0f), noteAt(640.0f, 300.0f), noteAt(980.0f, 300.0f)});
    for (int i = 0; i < 50; ++i) {
        SoundKeyNode* n = note();
        live.pushBack(n);
        placement.placeNote(n, {300.0f, 1}, live);
        ASSERT_FALSE(n->isAutoPlay);
        ASSERT_FALSE(n->placementGaveUp);
        for (SoundKeyNode* other : live) {
            if (other == n) continue;
            EXPECT_GE(distance(other->getPosition(), n->getPosition()), 140.0f);
        }
        // Each round starts again from the same three notes; otherwise the field would fill up.
        live.eraseObject(n);
    }
}

TEST_F(NotePlacementTest, ANoteWithNoFreePlaceIsHiddenAndPlaysItself) {
    engine::RefVector<SoundKeyNode*> live;
    // Live notes at 80, 180 and so on up to 1180 leave no x on the field farther than 50 from one
    // of them, so no place can be clear.
    for (float x = 80.0f; x <= 1200.0f; x += 100.0f) live.pushBack(noteAt(x, 300.0f));
    SoundKeyNode* n = note();
    live.pushBack(n);
    placement.placeNote(n, {300.0f, 1}, live);
    EXPECT_TRUE(n->isAutoPlay);
    EXPECT_TRUE(n->placementGaveUp);
    // Giving up still sets the height the note was asked to have.
    EXPECT_FLOAT_EQ(n->getPositionY(), 300.0f);
}

TEST_F(NotePlacementTest, AGroupStandsInOneRowClearOfTheLiveNotesAndAppears) {
    SoundKeyNode* blocker = noteAt(640.0f, 400.0f);
    const engine::RefVector<SoundKeyNode*> group = list({note(), note(), note()});
    // The live list includes the group itself, so the row has to be kept clear of the blocker
    // without its own members counting as obstacles.
    engine::RefVector<SoundKeyNode*> live = group;
    live.pushBack(blocker);
    placement.placeRow(group, {400.0f, 1}, live);
    for (std::size_t i = 0; i < group.size(); ++i) {
        SoundKeyNode* member = group.at(i);
        EXPECT_FLOAT_EQ(member->getPositionY(), 400.0f);
        EXPECT_GE(member->getPositionX(), 80.0f);
        EXPECT_LE(member->getPositionX(), 1200.0f);
        EXPECT_GE(distance(member->getPosition(), blocker->getPosition()), 140.0f);
        EXPECT_TRUE(member->isActive) << "it has appeared";
        EXPECT_FALSE(member->isAutoPlay);
        EXPECT_FALSE(member->placementGaveUp);
        if (i > 0) {
            const float gap = member->getPositionX() - group.at(i - 1)->getPositionX();
            EXPECT_GE(gap, 170.0f);
            // The upper limit allows two more pixels for each of the kMaxRowAttempts tries.
            EXPECT_LE(gap, 140.0f + 100.0f + 2.0f * NotePlacement::kMaxRowAttempts);
        }
    }
}

TEST_F(NotePlacementTest, MembersOfARowTooWideForTheFieldArePlayedForThePlayer) {
    engine::RefVector<SoundKeyNode*> group;
    // Nine members at least 170 apart span 8 * 170 = 1360, more than the 1280 of the field, so
    // some must fall outside however the row is set.
    for (int i = 0; i < 9; ++i) group.pushBack(note());
    placement.placeRow(group, {400.0f, 1}, group);
    int hidden = 0;
    for (SoundKeyNode* member : group) {
        const float x = member->getPositionX();
        // Compared both ways: a member outside the field must be auto-played, and one inside must
        // not be, as there are no other notes to block it.
        EXPECT_EQ(member->isAutoPlay, x < 0.0f || x > kWidth) << x;
        hidden += member->isAutoPlay ? 1 : 0;
    }
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, 9);
}

// Live notes along the row's height with one stretch between them.
struct CrowdedRow {
    const char* name;
    std::vector<float> blockers; // x of the live notes at the row's height
    int members;
    int placed; // members that find a clear place; the rest play themselves
};
// gtest finds this by its name and the type's namespace and prints the case's name instead of the
// raw contents of the struct.
void PrintTo(const CrowdedRow& row, std::ostream* os) { *os << row.name; }

class NotePlacementCrowdedRowTest : public NotePlacementTest, public ::testing::WithParamInterface<CrowdedRow> {};

TEST_P(NotePlacementCrowdedRowTest, EveryMemberStandsClearOfTheLiveNotesOrPlaysItself) {
    // Has to exist before placeRow() runs to catch the line it logs.
    testing_support::LogCapture log;
    engine::RefVector<SoundKeyNode*> live;
    for (float x : GetParam().blockers) live.pushBack(noteAt(x, 400.0f));
    engine::RefVector<SoundKeyNode*> group;
    for (int i = 0; i < GetParam().members; ++i) group.pushBack(note());
    for (SoundKeyNode* member : group) live.pushBack(member);
    placement.placeRow(group, {400.0f, 1}, live);
    int placed = 0;
    for (SoundKeyNode* member : group) {
        EXPECT_TRUE(member->isActive) << "it has appeared";
        if (member->isAutoPlay) continue;
        ++placed;
        EXPECT_GE(member->getPositionX(), 80.0f);
        EXPECT_LE(member->getPositionX(), 1200.0f);
        // Blockers and members share the height 400, so the distance in x is the whole distance.
        for (float x : GetParam().blockers) EXPECT_GE(std::fabs(member->getPositionX() - x), 140.0f);
    }
    EXPECT_EQ(placed, GetParam().placed);
    // The message must appear exactly when some member was left without a place, and stay out when
    // all found one.
    EXPECT_EQ(log.has({"row of", "the rest play themselves"}), placed < GetParam().members);
}

// Clear x values lie 140 or more from each blocker and within 80 to 1200. The first case leaves
// 440 to 620, 180 wide, enough for two at 170 apart; the second leaves 80 to 260 and 1040 to 1200;
// the third only 440 to 460, room for one; the last nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, NotePlacementCrowdedRowTest,
    ::testing::Values(CrowdedRow{"one_stretch_for_two", {100, 200, 300, 760, 860, 960, 1060, 1160}, 2, 2},
                      CrowdedRow{"stretches_at_both_ends", {400, 500, 600, 700, 800, 900}, 2, 2},
                      CrowdedRow{"room_for_one_of_three", {100, 200, 300, 600, 700, 800, 900, 1000, 1100, 1200}, 3, 1},
                      CrowdedRow{"no_room", {80, 180, 280, 380, 480, 580, 680, 780, 880, 980, 1080, 1180}, 2, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NotePlacementTest, ARowKeepsClearOfALiveLinkNotesLaterButtons) {
    // Its buttons all along the row's height, from the left.
    SoundKeyNode* link = noteAt(150.0f, 0.0f, SoundKeyNode::LinkButton);
    link->setValueDirection({400.0f, 1});
    // A constant answer keeps each added button at the row's height. It must be set before the
    // first addTail(), which needs it to place the button.
    link->scannerPosCallback = [](float) { return ValueDirection{400.0f, 1}; };
    // Stops at five buttons or as soon as the link refuses another, so the check below makes sure
    // there are at least two later ones to keep clear of.
    while (link->getLinkButtonNumber() < 5 && link->addTail(noteEvent(2))) {
    }
    const std::vector<engine::Vec2> buttons = link->getLinkChildPos();
    ASSERT_GE(buttons.size(), 2u);
    // Repeated because the row's place is random. The live list is rebuilt and the members removed
    // each time, so rounds do not affect one another.
    for (int round = 0; round < 40; ++round) {
        const engine::RefVector<SoundKeyNode*> group = list({note(), note()});
        engine::RefVector<SoundKeyNode*> live = group;
        live.pushBack(link);
        placement.placeRow(group, {400.0f, 1}, live);
        for (SoundKeyNode* member : group) {
            if (member->isAutoPlay) continue;
            for (engine::Vec2 button : buttons) ASSERT_GE(distance(member->getPosition(), button), 140.0f) << round;
        }
        for (SoundKeyNode* member : group) member->removeFromParent();
    }
}

TEST_F(NotePlacementTest, ARowWithNoClearPlaceStillAppearsWithEveryMemberMarkedAsGivenUp) {
    engine::RefVector<SoundKeyNode*> live;
    // The same close spacing as for the single note, now at the row's height, so neither member
    // can find a clear place.
    for (float x = 80.0f; x <= 1200.0f; x += 100.0f) live.pushBack(noteAt(x, 400.0f));
    const engine::RefVector<SoundKeyNode*> group = list({note(), note()});
    for (SoundKeyNode* member : group) live.pushBack(member);
    placement.placeRow(group, {400.0f, 1}, live);
    for (SoundKeyNode* member : group) {
        EXPECT_TRUE(member->placementGaveUp);
        // Giving up must not keep a member from becoming active, as it still has to play itself.
        EXPECT_TRUE(member->isActive) << "it has appeared";
    }
}

} // namespace
