/*
 * Runs a table of grades and factors through the two scoring functions and compares the full
 * score, the earned points and the effect on the combo. Each row becomes a test of its own: its
 * kind picks the function, its name becomes the end of the test name, and the last three values
 * are the expected result. The test body knows no scoring rule, so covering another one takes just
 * another row.
 */
#include "scenes/JudgementScore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class NoteKind { Main, LinkChild };

// Rows are filled in by position, so a change to the field order must be carried into the whole
// table below. The two ints in the middle are easy to swap: first the full score, then what was
// earned.
struct ScoreCase {
    const char* name;
    NoteKind kind;
    SoundKeyNode::TouchGrade grade;
    float factor;
    int maxPoints;
    int points;
    ComboChange combo;
};

class JudgementScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(JudgementScoreTest, ScoresOneReport) {
    const ScoreCase& c = GetParam();
    // The test for Main sends every other kind to scoreLinkChild, so a third kind would need its
    // own branch here.
    const JudgementScore got =
        c.kind == NoteKind::Main ? scoreMainNote(c.grade, c.factor) : scoreLinkChild(c.grade, c.factor);
    EXPECT_EQ(got.maxPoints, c.maxPoints);
    EXPECT_EQ(got.points, c.points);
    EXPECT_EQ(got.combo, c.combo);
}

// A grade value that none of the named rows use. For it the table expects the full score to count,
// no points and ComboChange::None, so the combo is neither raised nor broken.
const auto kOutside = static_cast<SoundKeyNode::TouchGrade>(7);

// The perfect main note rows fit 225 + 75 * factor: 0 gives 225, 1 gives 300, and 0.999 gives
// 299.925, which must be cut to 299 and not rounded to 300. The good ones fit 100 + 100 * factor,
// so 0.5 gives 150. A hit link child keeps the combo as it is, where a main note raises it.
INSTANTIATE_TEST_SUITE_P(Cases, JudgementScoreTest,
                         ::testing::Values(ScoreCase{"APerfectMainNoteAtFactorOneEarnsAll", NoteKind::Main,
                                                     SoundKeyNode::Perfect, 1.0f, 300, 300, ComboChange::Raise},
                                           ScoreCase{"APerfectMainNoteAtFactorZeroEarns225", NoteKind::Main,
                                                     SoundKeyNode::Perfect, 0.0f, 300, 225, ComboChange::Raise},
                                           ScoreCase{"AGoodMainNoteAtFactorZeroEarns100", NoteKind::Main,
                                                     SoundKeyNode::Good, 0.0f, 300, 100, ComboChange::Raise},
                                           ScoreCase{"AGoodMainNoteAtHalfFactorEarns150", NoteKind::Main,
                                                     SoundKeyNode::Good, 0.5f, 300, 150, ComboChange::Raise},
                                           ScoreCase{"PointsAreTruncatedTowardZero", NoteKind::Main,
                                                     SoundKeyNode::Perfect, 0.999f, 300, 299, ComboChange::Raise},
                                           ScoreCase{"ABadMainNoteEarnsNothingAndBreaksTheCombo", NoteKind::Main,
                                                     SoundKeyNode::Bad, 0.0f, 300, 0, ComboChange::Break},
                                           ScoreCase{"AMissedMainNoteEarnsNothingAndBreaksTheCombo", NoteKind::Main,
                                                     SoundKeyNode::Miss, 0.0f, 300, 0, ComboChange::Break},
                                           ScoreCase{"APerfectLinkChildAtFactorOneEarnsAll", NoteKind::LinkChild,
                                                     SoundKeyNode::Perfect, 1.0f, 250, 250, ComboChange::Keep},
                                           ScoreCase{"APerfectLinkChildAtFactorZeroEarns175", NoteKind::LinkChild,
                                                     SoundKeyNode::Perfect, 0.0f, 250, 175, ComboChange::Keep},
                                           ScoreCase{"AGoodLinkChildAtFactorZeroEarns75", NoteKind::LinkChild,
                                                     SoundKeyNode::Good, 0.0f, 250, 75, ComboChange::Keep},
                                           ScoreCase{"AMissedLinkChildBreaksTheCombo", NoteKind::LinkChild,
                                                     SoundKeyNode::Miss, 0.0f, 250, 0, ComboChange::Break},
                                           ScoreCase{"AGradeOutsideTheFourOnlyCountsTowardTheFullScore", NoteKind::Main,
                                                     kOutside, 1.0f, 300, 0, ComboChange::None},
                                           ScoreCase{"ALinkChildOfAnUnknownGradeLikewise", NoteKind::LinkChild,
                                                     kOutside, 1.0f, 250, 0, ComboChange::None}),
                         [](const ::testing::TestParamInfo<ScoreCase>& param) {
                             // Replaces gtest's running numbers with the row's name. gtest
                             // requires these names to be unique and made of letters, digits and
                             // underscores.
                             return std::string(param.param.name);
                         });

} // namespace
