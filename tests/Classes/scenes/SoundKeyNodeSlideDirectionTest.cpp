/*
 * Checks how a slide note picks its angle from its place on the stage. Near an edge only the
 * diagonals leading away from it remain, and a corner leaves just one; elsewhere all four are
 * possible. Moving the note chooses again, so the tests set positions and read back the angle and
 * the sprite's rotation.
 */
#include "scenes/SoundKeyNode.h"

#include "Classes/scenes/SoundKeyNodeTestSupport.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using note_testing::cell;
using note_testing::event;
using note_testing::NoteTest;

class SoundKeyNodeSlideDirectionTest : public NoteTest {};

TEST_F(SoundKeyNodeSlideDirectionTest, ASlideAlwaysPointsAwayFromANearEdge) {
    using Angles = std::set<float>;
    // The last three rows fix the limits: x = 200, y = 200, x = 1080 and y = 410 are still free,
    // whereas x = 199 and y = 411 already count as near the left and top edges.
    const struct {
        engine::Vec2 at;
        Angles angles;
    } rows[] = {
        {{100.0f, 100.0f}, {45.0f}},
        {{1200.0f, 100.0f}, {135.0f}},
        {{640.0f, 100.0f}, {45.0f, 135.0f}},
        {{100.0f, 650.0f}, {-45.0f}},
        {{1200.0f, 650.0f}, {-135.0f}},
        {{640.0f, 650.0f}, {-45.0f, -135.0f}},
        {{100.0f, 360.0f}, {-45.0f, 45.0f}},
        {{1200.0f, 360.0f}, {-135.0f, 135.0f}},
        {{640.0f, 360.0f}, {-45.0f, -135.0f, 45.0f, 135.0f}},
        {{200.0f, 200.0f}, {-45.0f, -135.0f, 45.0f, 135.0f}}, // the bands are strict
        {{1080.0f, 410.0f}, {-45.0f, -135.0f, 45.0f, 135.0f}},
        {{199.0f, 411.0f}, {-45.0f}},
    };
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SlideButton);
    for (const auto& row : rows) {
        Angles seen;
        // Setting the same position again still makes a new choice. With four equally likely
        // angles, 60 tries miss a given one with a chance of 0.75^60, about 3 in 100 million.
        for (int i = 0; i < 60; ++i) {
            note->setPosition(row.at);
            seen.insert(note->getSlideAngle());
            // Sprite rotation is clockwise while the slide angle is counterclockwise, hence the
            // opposite sign.
            EXPECT_FLOAT_EQ(note->buttonSprite->getRotation(), -note->getSlideAngle());
        }
        EXPECT_EQ(seen, row.angles) << row.at.x << ", " << row.at.y;
    }
}

TEST_F(SoundKeyNodeSlideDirectionTest, EveryWayOfMovingASlideRechoosesItsDirection) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SlideButton, {640.0f, 360.0f});
    note->setPositionX(100.0f);
    // The value becomes the note's height, which moves it from the left edge into the lower left
    // corner. Every angle checked here belongs to a corner, so chance cannot affect the result.
    note->setValueDirection({100.0f, 2});
    EXPECT_EQ(note->passDirection, 2);
    EXPECT_FLOAT_EQ(note->getSlideAngle(), 45.0f);
    note->setPositionY(650.0f);
    EXPECT_FLOAT_EQ(note->getSlideAngle(), -45.0f);
    note->setPositionX(1200.0f);
    EXPECT_FLOAT_EQ(note->getSlideAngle(), -135.0f);
}

TEST_F(SoundKeyNodeSlideDirectionTest, OtherKindsIgnoreTheSlideAngle) {
    SoundKeyNode* note = addNote(event({cell(1)}), SoundKeyNode::SoundButton, {100.0f, 100.0f});
    note->setSlideAngle(135.0f);
    EXPECT_FLOAT_EQ(note->getSlideAngle(), 0.0f);
    EXPECT_FLOAT_EQ(note->buttonSprite->getRotation(), 0.0f);
}

} // namespace
