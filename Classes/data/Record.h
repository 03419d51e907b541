#pragma once

// A result's grade; the numbers are what the progress store holds.
enum class ScoreGrade : int {
    None = 0, // no result stored yet
    D = 1,
    C = 2,
    B = 3,
    A = 4,
    S = 5,
};

// A song's best result.
struct Record {
    Record() = default;
    Record(ScoreGrade grade, int score, int highestCombo, int percent)
        : scoreGrade(grade), maxScore(score), combo(highestCombo), scorePercent(percent) {}

    ScoreGrade scoreGrade = ScoreGrade::None;
    int maxScore = 0;
    int combo = 0;        // highest combo
    int scorePercent = 0; // score as a whole percentage of the full score

    friend bool operator==(const Record&, const Record&) = default;
};
