#pragma once

#include "data/EndData.h"
#include "data/Record.h"
#include "data/ResultRules.h"

#include <optional>

// What one results screen shows. Every consequence in it is already stored
// by the time the screen gets it.
struct GameResult {
    EndData game;
    float ratio = 0.0f; // score ÷ full score; not a number for 0 ÷ 0
    ScoreGrade grade = ScoreGrade::D;
    bool newRecordBadge = false;
    int notesAward = 0;        // before the level-up bonus; 0 for a D
    int levelUpBonusNotes = 0; // 10 on a level-up, else 0
    float expAward = 0.0f;     // 0 for a D
    int notesBefore = 0;       // the balance the notes bar shows at first
    int notesAfter = 0;        // the balance once the award is in
    int playerLevelBefore = 1;
    int playerLevelAfter = 1;
    std::optional<UnlockedSongs> unlockedSongs; // opened by the new level, if any
    int leaderboardTotal = 0;                   // what was submitted

    bool levelRose() const { return playerLevelAfter > playerLevelBefore; }
};

// Turns the finished game into its lasting consequences, stored together in
// one transaction, then submits the leaderboard total. Runs once per results
// screen, before any of its animations.
class ResultSettlement {
public:
    ResultSettlement() = delete;

    static GameResult settle(const EndData& game);

private:
    static void settleRecord(GameResult& result);
    static void settleAwards(GameResult& result);
    static void settleLevel(GameResult& result);
    static int submitLeaderboardTotal();
};
