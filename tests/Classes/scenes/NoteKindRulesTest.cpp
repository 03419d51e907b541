/*
 * Pins down the rules that decide whether an event becomes a slide, starts a link chain, joins one
 * or lets it go on. The events come from noteEvent(), and the slide and link start rules run from
 * tables of cases, most of which change one condition of an accepted one.
 */
#include "scenes/NoteKindRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An event of `notes` main notes; `degree` 0 makes it a rest, `sameTime` joins a second cell.
SoundOrganization noteEvent(int notes, int degree = 1, bool sameTime = false) {
    SoundOrganization e;
    std::vector<SoundCell> cells{SoundCell(false, PianoKeySound(degree, 0, false))};
    if (sameTime) cells.emplace_back(true, PianoKeySound(3, 0, false));
    e.setMeanSoundCells(cells);
    // Set apart from the cells, so noteEvent(4) holds one cell but claims four notes in its event.
    // A higher number means a quicker event.
    e.setMeanSoundNumber(notes);
    return e;
}

struct SlideCase {
    const char* name;
    SoundOrganization current;
    bool hasNext;
    // Ignored when hasNext is false, since the rule then receives a null pointer.
    SoundOrganization next;
    bool slide;
};

class SlideRuleTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideRuleTest, DecidesASlide) {
    const SlideCase& c = GetParam();
    EXPECT_EQ(becomesSlideNote(c.current, c.hasNext ? &c.next : nullptr), c.slide);
}

// Both events must carry the number 1 for a slide; a rest with number 2 lasts half as long and
// leaves a tap.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideRuleTest,
    ::testing::Values(SlideCase{"ASingleNoteBeforeARestOfTheSameLengthSlides", noteEvent(1), true, noteEvent(1, 0),
                                true},
                      SlideCase{"TheLastEventNeverSlides", noteEvent(1), false, {}, false},
                      SlideCase{"ANoteOfAQuickerEventStaysATap", noteEvent(2), true, noteEvent(1, 0), false},
                      SlideCase{"AShorterRestKeepsATap", noteEvent(1), true, noteEvent(2, 0), false},
                      SlideCase{"ANoteBeforeAnotherNoteStaysATap", noteEvent(1), true, noteEvent(1), false},
                      SlideCase{"AChordStaysATap", noteEvent(1, 1, true), true, noteEvent(1, 0), false}),
    [](const ::testing::TestParamInfo<SlideCase>& param) { return std::string(param.param.name); });

struct LinkCase {
    const char* name;
    SoundOrganization current;
    SoundOrganization next;
    float linkCounter;
    bool link;
};

class LinkRuleTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRuleTest, DecidesALinkStart) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(mayStartLinkNote(c.current, c.next, c.linkCounter), c.link);
}

// The limits lie between neighbouring cases: a counter of 6 is enough and 5 is not, four notes per
// event are enough and three are not. The next event is passed by value here, so the end of a song
// appears as an empty SoundOrganization.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkRuleTest,
    ::testing::Values(LinkCase{"AQuickNoteSixEventsAfterTheLastChainStartsOne", noteEvent(4), noteEvent(4), 6.0f, true},
                      LinkCase{"FiveEventsAfterTheLastChainAreTooFew", noteEvent(4), noteEvent(4), 5.0f, false},
                      LinkCase{"ThreeNotesPerEventAreTooSlow", noteEvent(3), noteEvent(4), 9.0f, false},
                      LinkCase{"TheLastEventsEmptyNextBlocksAChain", noteEvent(4), SoundOrganization{}, 9.0f, false},
                      LinkCase{"ARestAfterBlocksAChain", noteEvent(4), noteEvent(4, 0), 9.0f, false},
                      LinkCase{"AChordNeverStartsAChain", noteEvent(4, 1, true), noteEvent(4), 9.0f, false}),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

// Joining asks less than going on: an event of two notes may join, while the chain goes on after
// four notes but not after three.
TEST(LinkJoinRuleTest, AChainTakesOnlyAudibleSingleNotesThatTakeTime) {
    EXPECT_TRUE(mayJoinLinkNote(noteEvent(2)));
    EXPECT_FALSE(mayJoinLinkNote(noteEvent(4, 0)));
    EXPECT_FALSE(mayJoinLinkNote(noteEvent(4, 1, true)));
    EXPECT_FALSE(mayJoinLinkNote(noteEvent(0)));
    EXPECT_TRUE(linkGoesOnAfter(noteEvent(4)));
    EXPECT_FALSE(linkGoesOnAfter(noteEvent(3)));
}

} // namespace
