/*
 * Checks how a timeline turns chart events into taps, links and slides, and how long each step
 * waits. A test writes a song as a list of note counts, walks it from event 0, and compares the
 * calls made on a recording stage with the expected ones. The timeline answers each call with a
 * delay and the next index, which a link chain moves past all the events it took. With the
 * interval set to 0.5 s, an event of n > 0 notes waits 0.5 / n.
 */
#include "scenes/ChartTimeline.h"

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A note event of `notes` main notes per chart event; degree 0 is a rest.
SoundOrganization noteEvent(int notes, int degree = 1) {
    SoundOrganization e;
    e.setMeanSoundCells({SoundCell(false, PianoKeySound(degree, 0, false))});
    e.setMeanSoundNumber(notes);
    return e;
}

// A negative count stands for a rest, so -4 is a rest of 4 notes per chart event. 0 is a sounding
// note that waits no time, not a rest.
NoteEvents events(std::initializer_list<int> notesPerEvent) {
    NoteEvents out;
    for (int n : notesPerEvent) out.append(n < 0 ? noteEvent(-n, 0) : noteEvent(n));
    return out;
}

// Makes real notes and logs what the timeline asks of it: "T+" made a tap,
// "L+" a link, "S+" a slide, "pos" placed alone, "hold", "place", "drop".
class RecordingStage : public NoteStage {
public:
    RecordingStage() : field(engine::Node::create()) {}

    SoundKeyNode* createSoundKeyNode(SoundOrganization event, SoundKeyNode::SoundKeyType kind) override {
        SoundKeyNode* node = SoundKeyNode::create(std::move(event), kind);
        field->addChild(node);
        notes.pushBack(node);
        log.push_back(std::string(kind == SoundKeyNode::LinkButton    ? "L"
                                  : kind == SoundKeyNode::SlideButton ? "S"
                                                                      : "T") +
                      "+");
        return node;
    }
    void setKeyNodePos(SoundKeyNode* node) override {
        node->setPosition(640.0f, 300.0f);
        log.emplace_back("pos");
    }
    void holdForSameTime(SoundKeyNode*) override { log.emplace_back("hold"); }
    void placeNote(SoundKeyNode*) override { log.emplace_back("place"); }
    void discardNote(SoundKeyNode* node) override {
        node->removeFromParent();
        log.emplace_back("drop");
    }

    std::string joined() const {
        std::string out;
        for (const std::string& entry : log) out += (out.empty() ? "" : " ") + entry;
        return out;
    }

    engine::RefPtr<engine::Node> field; // where the notes stand
    // Keeps each note alive after discardNote takes it off the field, so a test can still ask a
    // dropped link for its parent.
    engine::RefVector<SoundKeyNode*> notes;
    std::vector<std::string> log;
};

class ChartTimelineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runNewScene()->addChild(stage.field.get());
        // A fixed seed makes choices drawn from the generator repeat from run to run.
        engine::Random::getInstance().seed(5);
        SoundKeyNode::setIntervalTime(0.5f);
    }
    // Processes every event from 0 as the game would, returning the walk.
    std::vector<ChartTimeline::Next> walk(const NoteEvents& song) {
        std::vector<ChartTimeline::Next> steps;
        int index = 0;
        while (index < static_cast<int>(song.size())) {
            steps.push_back(timeline.process(song, index));
            index = steps.back().index;
        }
        return steps;
    }

    RecordingStage stage;
    // Declared after stage, because its initializer binds to it.
    ChartTimeline timeline{stage};
};

TEST_F(ChartTimelineTest, EachNoteWaitsItsShareOfTheChartEvent) {
    const std::vector<ChartTimeline::Next> steps = walk(events({2, 2, 1}));
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].index, 1);
    EXPECT_FLOAT_EQ(steps[0].delay, 0.25f);
    EXPECT_FLOAT_EQ(steps[2].delay, 0.5f);
    EXPECT_EQ(stage.joined(), "T+ place T+ place T+ place");
}

TEST_F(ChartTimelineTest, ANoteThatSoundsWithTheNextIsHeldUntilItsGroupIsComplete) {
    // Events 0 and 1 have no length of their own and wait 0 s for the note at event 2. Event 3 has
    // none either, but no later note could complete its group, so it is placed.
    const std::vector<ChartTimeline::Next> steps = walk(events({0, 0, 1, 0}));
    EXPECT_EQ(stage.joined(), "T+ hold T+ hold T+ place T+ place") << "the last event is never held";
    EXPECT_FLOAT_EQ(steps[0].delay, 0.0f);
    EXPECT_FLOAT_EQ(steps[2].delay, 0.5f);
}

TEST_F(ChartTimelineTest, ALinkChainTakesAtMostFiveEvents) {
    const NoteEvents song = events({1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 4});
    // Events 0 to 4 are taps, the link takes events 5 to 9, and events 10 and 11 are taps again: 5
    // + 1 + 2 = 8 notes.
    walk(song);
    EXPECT_EQ(stage.joined(), "T+ place T+ place T+ place T+ place T+ place L+ pos T+ place T+ place");
    ASSERT_EQ(stage.notes.size(), 8u);
    EXPECT_EQ(stage.notes.at(5)->getLinkButtonNumber(), 5);
    EXPECT_FLOAT_EQ(timeline.getLinkCounter(), 2.0f) << "counted again from the chain on";
}

TEST_F(ChartTimelineTest, AChainStopsAfterASlowerEvent) {
    // The event of 2 notes joins the chain as its third button and ends it, so the walk goes on at
    // event 8.
    const std::vector<ChartTimeline::Next> steps = walk(events({1, 1, 1, 1, 1, 4, 4, 2, 4, 4}));
    ASSERT_EQ(stage.notes.size(), 8u);
    EXPECT_EQ(stage.notes.at(5)->getLinkButtonNumber(), 3);
    EXPECT_EQ(steps.at(5).index, 8);
    EXPECT_FLOAT_EQ(steps.at(5).delay, 0.125f + 0.125f + 0.25f) << "the chain waits for all its events";
}

TEST_F(ChartTimelineTest, AChainOfFewerThanThreeButtonsIsUndoneAndTheEventPlaysAsATap) {
    // Events 5 and 6 give only two buttons before the rest ends the chain. Event 5 is then made
    // again as a tap, so nine notes exist for eight events.
    walk(events({1, 1, 1, 1, 1, 4, 4, -4}));
    EXPECT_EQ(stage.joined(), "T+ place T+ place T+ place T+ place T+ place L+ pos drop T+ place T+ place T+ place");
    EXPECT_EQ(stage.notes.at(5)->getParent(), nullptr) << "the discarded link";
    EXPECT_FLOAT_EQ(timeline.getLinkCounter(), 8.0f) << "no link was made";
}

TEST_F(ChartTimelineTest, NoLinkStartsAmongTheFirstFiveEvents) {
    walk(events({4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(stage.joined(), "T+ place T+ place T+ place T+ place T+ place L+ pos");
}

TEST_F(ChartTimelineTest, ASingleNoteBeforeARestOfItsLengthSlides) {
    // The length matters as well: a 4 before a -4, as in the test of the discarded chain, stays a
    // tap.
    walk(events({1, -1, 1, -1}));
    EXPECT_EQ(stage.joined(), "S+ place T+ place S+ place T+ place") << "a rest itself is a hidden tap";
}

} // namespace
