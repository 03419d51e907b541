/*
 * Turns a score into a ratio, the ratio into a grade and a percentage, and the grade into notes
 * and EXP. The value from ratioOf feeds both gradeFor and percentOf, and the grade then decides
 * through earnsAwards whether awardsFor pays anything. No state is kept, so results depend on the
 * arguments alone.
 */
#include "data/ResultRules.h"

#include "data/LevelTable.h"

#include <cmath>

namespace {

// The thresholds are double constants while the ratio is a float, so a
// fraction that lands on one grades by its single-precision value:
// 270 / 300 is just below 0.9 and grades A.
constexpr double kGradeS = 0.9;
// 0.75 is exact in binary, so comparing in float gives the same answer as in double.
constexpr float kGradeA = 0.75f;
constexpr double kGradeB = 0.55;
constexpr double kGradeC = 0.35;

struct GradeBonus {
    int notes;
    float exp;
};

GradeBonus bonusFor(ScoreGrade grade) {
    switch (grade) {
    case ScoreGrade::S:
        return {10, 5.0f};
    case ScoreGrade::A:
        return {5, 3.0f};
    case ScoreGrade::B:
        return {2, 1.0f};
    case ScoreGrade::C:
    case ScoreGrade::D:
    case ScoreGrade::None:
        break;
    }
    return {0, 0.0f};
}

} // namespace

float ResultRules::ratioOf(int score, int fullScore) {
    // Converting before dividing keeps the fraction and makes a full score of 0 give a non-finite
    // value instead of an integer division by zero.
    return static_cast<float>(score) / static_cast<float>(fullScore);
}

ScoreGrade ResultRules::gradeFor(float ratio) {
    const double wide = static_cast<double>(ratio);
    if (wide >= kGradeS) return ScoreGrade::S;
    if (ratio >= kGradeA) return ScoreGrade::A;
    if (wide >= kGradeB) return ScoreGrade::B;
    if (wide >= kGradeC) return ScoreGrade::C;
    // A ratio that is not a number fails each comparison above and ends up here.
    return ScoreGrade::D;
}

int ResultRules::percentOf(float ratio) {
    const float percent = ratio * 100.0f;
    // Far beyond any real game; keeps the conversion to int defined.
    constexpr float kPercentLimit = 1.0e6f;
    if (!std::isfinite(percent) || std::fabs(percent) > kPercentLimit) return 0;
    // Truncates rather than rounds, so a ratio of 0.999 is kept as 99.
    return static_cast<int>(percent);
}

bool ResultRules::beatsRecord(const Record& stored, int score) { return stored.maxScore < score; }

bool ResultRules::showsNewRecordBadge(const Record& stored, int score) {
    return beatsRecord(stored, score) && stored.maxScore > 0;
}

Record ResultRules::recordFor(ScoreGrade grade, int score, int highestCombo, float ratio) {
    return Record(grade, score, highestCombo, percentOf(ratio));
}

bool ResultRules::earnsAwards(ScoreGrade grade) { return static_cast<int>(grade) >= static_cast<int>(ScoreGrade::C); }

Awards ResultRules::awardsFor(ScoreGrade grade, int songLevel, int playerLevel) {
    if (!earnsAwards(grade)) return {};
    const GradeBonus bonus = bonusFor(grade);
    // Shrinks as the player rises: level 3 gives 7.5, level 12 gives 0, and a higher level makes
    // the term negative.
    const float levelTerm = 10.0f * (1.0f - static_cast<float>(playerLevel) / 12.0f);
    const float songTerm = static_cast<float>(songLevel) / 5.0f;
    // The note count uses integer division: song level 7 with grade A gives 7 / 3 + 5 + 5 = 12.
    return {songLevel / 3 + 5 + bonus.notes, levelTerm + songTerm + bonus.exp};
}

bool ResultRules::risesLevel(float exp) { return exp > kExpPerLevel; }

std::optional<UnlockedSongs> ResultRules::songsUnlockedAt(int playerLevel) {
    if (playerLevel < 1 || playerLevel > kLevelCount / 2) return std::nullopt;
    return UnlockedSongs{2 * playerLevel, 2 * playerLevel + 1};
}

int ResultRules::leaderboardTotal(const std::vector<Record>& records) {
    int total = 0;
    for (const Record& record : records) total += record.scorePercent;
    return total;
}
