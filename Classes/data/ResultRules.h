#pragma once

#include "data/Record.h"

#include <optional>
#include <vector>

// The two songs a new player level opens.
struct UnlockedSongs {
    int first = 0;
    int second = 0;

    friend bool operator==(const UnlockedSongs&, const UnlockedSongs&) = default;
};

// Notes and EXP one game earns, before any level-up bonus.
struct Awards {
    int notes = 0;
    float exp = 0.0f;

    friend bool operator==(const Awards&, const Awards&) = default;
};

// The rules that turn one finished game into its consequences. Pure: they
// read and write nothing, so the caller decides when each result is stored.
class ResultRules {
public:
    static constexpr float kExpPerLevel = 100.0f;
    static constexpr int kLevelUpBonusNotes = 10;

    ResultRules() = delete;

    // score ÷ fullScore in single precision; not a number for 0 ÷ 0.
    static float ratioOf(int score, int fullScore);
    // S, A, B, C or D; a ratio that is not a number grades D.
    static ScoreGrade gradeFor(float ratio);
    // The whole percentage a record keeps; 0 for a ratio that is not finite.
    static int percentOf(float ratio);

    // Only a strictly higher score replaces the stored record.
    static bool beatsRecord(const Record& stored, int score);
    // The badge rewards beating an earlier positive score, not a first result.
    static bool showsNewRecordBadge(const Record& stored, int score);
    static Record recordFor(ScoreGrade grade, int score, int highestCombo, float ratio);

    // C or better; a D earns nothing and cannot raise the level.
    static bool earnsAwards(ScoreGrade grade);
    // Zero for a grade that earns nothing. `playerLevel` is the level before the game.
    static Awards awardsFor(ScoreGrade grade, int songLevel, int playerLevel);
    // Strictly more than a level's worth; exactly 100 is not enough.
    static bool risesLevel(float exp);
    // Songs 2L and 2L + 1 for a new level L, none once 2L passes the last song.
    static std::optional<UnlockedSongs> songsUnlockedAt(int playerLevel);

    // The sum of the stored percentages; songs without a record count 0.
    static int leaderboardTotal(const std::vector<Record>& records);
};
