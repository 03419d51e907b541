/*
 * Checks how a button answers the phases of a touch: the press plays a note and starts the pressed
 * look, the release starts the way back, and only an end over the button tells the caller to act.
 * The tests send the phases straight to answerButtonTouch for a plain node in a running scene and
 * step the frames between them. Sounds are judged by how many files the fixture has recorded,
 * looks by the node's opacity or scale.
 */
#include "scenes/ButtonFeedback.h"

#include "support/SceneFixture.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ui::TouchEventType;

class ButtonFeedbackTest : public testing_support::SceneFixture {
protected:
    // The base set-up has to come first, since the scene and the node are created and run on the
    // engine it prepares.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        button = engine::Node::create();
        scene->addChild(button);
        run(scene);
    }
    // Owned by the running scene, not by this pointer.
    engine::Node* button = nullptr;
};

TEST_F(ButtonFeedbackTest, OnlyTheEndOfATouchOverTheButtonIsTheMomentToAct) {
    struct Case {
        TouchEventType type;
        bool acts;
    };
    for (const Case& c : {Case{TouchEventType::Began, false}, Case{TouchEventType::Moved, false},
                          Case{TouchEventType::Ended, true}, Case{TouchEventType::Cancelled, false}}) {
        EXPECT_EQ(answerButtonTouch(button, c.type), c.acts) << static_cast<int>(c.type);
    }
}

TEST_F(ButtonFeedbackTest, OnlyThePressPlaysTheNextClickNote) {
    // Counts are compared with a starting value, so sounds recorded earlier do not matter.
    const std::size_t before = soundFiles().size();
    answerButtonTouch(button, TouchEventType::Began);
    const std::size_t afterPress = soundFiles().size();
    EXPECT_GT(afterPress, before);
    answerButtonTouch(button, TouchEventType::Moved);
    answerButtonTouch(button, TouchEventType::Ended);
    answerButtonTouch(button, TouchEventType::Cancelled);
    EXPECT_EQ(soundFiles().size(), afterPress);
}

TEST_F(ButtonFeedbackTest, ThePressedLookTakesPoint05SecondsAndTheWayBackPoint3) {
    struct Case {
        PressLook look;
        TouchEventType release;
        float pressed; // opacity or scale once pressed
    };
    for (const Case& c :
         {Case{PressLook::Dim, TouchEventType::Ended, 150}, Case{PressLook::Dim, TouchEventType::Cancelled, 150},
          Case{PressLook::Shrink, TouchEventType::Ended, 0.85f},
          Case{PressLook::Shrink, TouchEventType::Cancelled, 0.85f}}) {
        // Reads the property that the current look changes, so the same steps serve both looks.
        auto value = [&] {
            return c.look == PressLook::Dim ? static_cast<float>(button->getOpacity()) : button->getScale();
        };
        // The button is shared by all four cases. Each one has to bring it fully back, or the next
        // would start from a wrong normal value.
        const float normal = value();
        answerButtonTouch(button, TouchEventType::Began, c.look);
        // 2 frames are about 0.033 s of the 0.05 s press, so the value is between its ends. After
        // 4 frames, about 0.067 s, it has arrived.
        step(2);
        EXPECT_NE(value(), normal) << "under way after 2 frames";
        EXPECT_NE(value(), c.pressed) << "not there after 2 frames";
        step(2);
        EXPECT_NEAR(value(), c.pressed, 0.001f);
        answerButtonTouch(button, c.release, c.look);
        // 9 frames are 0.15 s, halfway through the 0.3 s back. With 10 more it is about 0.32 s and
        // the normal value is reached.
        step(9);
        EXPECT_GT(std::abs(value() - c.pressed), 0.001f);
        EXPECT_GT(std::abs(value() - normal), 0.001f);
        step(10);
        EXPECT_NEAR(value(), normal, 0.001f);
    }
}

TEST_F(ButtonFeedbackTest, AReleaseDuringThePressFeedbackWinsAndThePulseGoesOn) {
    // The pulse changes the scale while the default look changes the opacity, so both can run on
    // the button together. It stands for an action that the feedback did not start and must leave
    // alone.
    auto* pulse = engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1.0f, 1.1f), engine::ScaleTo::create(1.0f, 0.95f)}));
    button->runAction(pulse);
    answerButtonTouch(button, TouchEventType::Began);
    // A single frame is shorter than the 0.05 s press, so the release arrives while the dimming is
    // still running.
    step();
    answerButtonTouch(button, TouchEventType::Ended);
    step(30);
    EXPECT_EQ(button->getOpacity(), 255) << "the unfinished dimming does not pull it back down";
    // A count of 0 would mean that the release had stopped the pulse too, and a higher one that
    // some feedback was still running.
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u) << "only the pulse is left";
}

TEST_F(ButtonFeedbackTest, ASenderThatIsNoNodeStillGetsItsNote) {
    // With no node there is nothing to dim, but the note and the answer about acting must be the
    // same as for a real button.
    const std::size_t before = soundFiles().size();
    EXPECT_FALSE(answerButtonTouch(nullptr, TouchEventType::Began));
    EXPECT_GT(soundFiles().size(), before);
    EXPECT_TRUE(answerButtonTouch(nullptr, TouchEventType::Ended));
}

} // namespace
