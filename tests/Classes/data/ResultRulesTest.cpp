/*
 * Pins down the rules applied when a game ends: grade, percentage, record, awards, level and
 * unlocked songs. ratioOf turns a score and its full score into the ratio that the grade,
 * percentage and record rules work from. The other tests pass grades, levels or stored records in
 * directly. Most cases sit on a border or right beside it, so a changed comparison or rounding
 * shows up.
 */
#include "data/ResultRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

struct GradeCase {
    int score;
    int fullScore;
    ScoreGrade expected;
};

TEST(ResultRulesTest, TheRatioGradesByItsSinglePrecisionValueAgainstTheThresholds) {
    // The borders lie at 0.9, 0.75, 0.55 and 0.35. In single precision 270/300 falls slightly
    // below 0.9 and 105/300 slightly below 0.35, so both get the lower grade. 225/300 is exactly
    // 0.75 and 165/300 slightly above 0.55, so both get the higher one. 0 of 0 is not a number,
    // passes no threshold and ends at D.
    const GradeCase cases[] = {
        {300, 300, ScoreGrade::S}, {271, 300, ScoreGrade::S}, {270, 300, ScoreGrade::A}, {225, 300, ScoreGrade::A},
        {224, 300, ScoreGrade::B}, {165, 300, ScoreGrade::B}, {164, 300, ScoreGrade::C}, {106, 300, ScoreGrade::C},
        {105, 300, ScoreGrade::D}, {0, 300, ScoreGrade::D},   {0, 0, ScoreGrade::D},
    };
    for (const GradeCase& c : cases) {
        EXPECT_EQ(ResultRules::gradeFor(ResultRules::ratioOf(c.score, c.fullScore)), c.expected)
            << c.score << " of " << c.fullScore;
    }
}

TEST(ResultRulesTest, AGameWithNoJudgedNoteHasARatioThatIsNotANumber) {
    EXPECT_TRUE(std::isnan(ResultRules::ratioOf(0, 0)));
    // Converting NaN to int is undefined in C++, so percentOf has to produce this 0 itself.
    EXPECT_EQ(ResultRules::percentOf(ResultRules::ratioOf(0, 0)), 0);
}

TEST(ResultRulesTest, ThePercentIsTheSinglePrecisionRatioTimes100TruncatedTowardZero) {
    struct Case {
        int score;
        int fullScore;
        int expected;
    };
    // 159 / 300 times 100 is 52.9999962 in single precision.
    for (const Case& c : {Case{270, 300, 90}, Case{159, 300, 52}, Case{299, 300, 99}, Case{300, 300, 100},
                          Case{1, 3, 33}, Case{5, 0, 0}}) {
        // 270 of 300 gives 90 although its ratio is slightly under 0.9, because the product rounds
        // to 90 before it is truncated. 5 of 0 has no finite ratio and must give 0 too.
        EXPECT_EQ(ResultRules::percentOf(ResultRules::ratioOf(c.score, c.fullScore)), c.expected)
            << c.score << " of " << c.fullScore;
    }
}

TEST(ResultRulesTest, OnlyAStrictlyHigherScoreBeatsTheRecordAndOnlyAnEarlierPositiveOneEarnsTheBadge) {
    struct Case {
        int stored;
        int score;
        bool beats;
        bool badge;
    };
    const Case cases[] = {
        {0, 100, true, false},    // the first result of a song
        {0, 0, false, false},     // a game that scores 0 never stores a record
        {500, 500, false, false}, // equal is not better
        {500, 400, false, false}, {500, 501, true, true},
    };
    for (const Case& c : cases) {
        // Grade, combo and percentage stay the same in all cases, so the two scores alone decide
        // the outcome.
        const Record stored(ScoreGrade::B, c.stored, 10, 50);
        EXPECT_EQ(ResultRules::beatsRecord(stored, c.score), c.beats) << c.stored << " then " << c.score;
        EXPECT_EQ(ResultRules::showsNewRecordBadge(stored, c.score), c.badge) << c.stored << " then " << c.score;
    }
}

TEST(ResultRulesTest, ANewRecordKeepsTheGradeScoreComboAndPercentOfThatGame) {
    EXPECT_EQ(ResultRules::recordFor(ScoreGrade::A, 270, 42, ResultRules::ratioOf(270, 300)),
              Record(ScoreGrade::A, 270, 42, 90));
}

TEST(ResultRulesTest, TheAwardsFollowTheSongThePlayerLevelAndTheGrade) {
    struct Case {
        const char* name;
        ScoreGrade grade;
        int song;
        int playerLevel;
        int notes;
        float exp;
    };
    // The expected EXP fits 10 * (12 - level) / 12 + song / 5, plus 5, 3, 1 or 0 for S, A, B or C.
    // Song 7 at level 3 with A gives 7.5 + 1.4 + 3 = 11.9. Above level 12 the first term is
    // negative: level 30 gives -15 + 0.2 = -14.8. A D skips the sum and gets 0.
    const Case cases[] = {
        {"song 7 at level 3 with A", ScoreGrade::A, 7, 3, 12, 11.9f},
        {"song 25 at level 1 with S", ScoreGrade::S, 25, 1, 23, 10.0f * (11.0f / 12.0f) + 5.0f + 5.0f},
        {"song 1 at level 1 with B", ScoreGrade::B, 1, 1, 7, 10.0f * (11.0f / 12.0f) + 0.2f + 1.0f},
        {"song 3 at level 12 with C", ScoreGrade::C, 3, 12, 6, 0.6f},
        {"song 1 at level 30 with C lowers the EXP", ScoreGrade::C, 1, 30, 5, -14.8f},
        {"a D earns nothing", ScoreGrade::D, 25, 1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const Awards awards = ResultRules::awardsFor(c.grade, c.song, c.playerLevel);
        EXPECT_EQ(awards.notes, c.notes) << c.name;
        EXPECT_NEAR(awards.exp, c.exp, 1e-4f) << c.name;
    }
    // The same S case as a plain number: 9.1667 + 5 + 5 = 19.1667, within 0.005 of 19.17.
    EXPECT_NEAR(ResultRules::awardsFor(ScoreGrade::S, 25, 1).exp, 19.17f, 0.005f);
}

TEST(ResultRulesTest, OnlyEXPStrictlyAbove100RaisesTheLevel) {
    EXPECT_FALSE(ResultRules::risesLevel(99.9f));
    EXPECT_FALSE(ResultRules::risesLevel(100.0f));
    EXPECT_TRUE(ResultRules::risesLevel(100.5f));
}

TEST(ResultRulesTest, EachNewLevelUpTo12OpensTwoSongsAndLaterLevelsOpenNone) {
    struct Case {
        int level;
        std::optional<UnlockedSongs> expected;
    };
    // Level n opens songs 2n and 2n + 1, so level 12 opens 24 and 25, the last two, and level 13
    // has nothing left.
    const Case cases[] = {
        {2, UnlockedSongs{4, 5}}, {3, UnlockedSongs{6, 7}}, {12, UnlockedSongs{24, 25}},
        {13, std::nullopt},       {40, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultRules::songsUnlockedAt(c.level), c.expected) << c.level;
}

TEST(ResultRulesTest, TheLeaderboardTotalAddsTheStoredPercentages) {
    // Default records stand for songs without a result and add 0. The total is 80 + 95, so the
    // scores 800 and 950 play no part.
    std::vector<Record> records(25);
    EXPECT_EQ(ResultRules::leaderboardTotal(records), 0);
    records[3] = Record(ScoreGrade::A, 800, 30, 80);
    records[17] = Record(ScoreGrade::S, 950, 60, 95);
    EXPECT_EQ(ResultRules::leaderboardTotal(records), 175);
}

} // namespace
