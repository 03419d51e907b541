/*
 * Turns one finished game into stored progress and a summary of what changed. The steps pass one
 * GameResult along and read what earlier steps put there, so their order matters. The leaderboard
 * total is computed last, from the stored records, so it takes in a record this game has just set.
 * A game with an invalid level number stores nothing but still submits the total.
 */
#include "services/ResultSettlement.h"

#include "data/LevelTable.h"
#include "services/JniManager.h"
#include "services/Manager.h"

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kTag = "End";

} // namespace

GameResult ResultSettlement::settle(const EndData& game) {
    GameResult result;
    result.game = game;
    result.notesBefore = Manager::getNotesNumber();
    // The after-values start equal to the before-values, so a game without awards shows no change.
    result.notesAfter = result.notesBefore;
    result.playerLevelBefore = Manager::getPlayerLevel();
    result.playerLevelAfter = result.playerLevelBefore;
    result.ratio = ResultRules::ratioOf(game.score, game.fullScore);
    result.grade = ResultRules::gradeFor(result.ratio);
    if (isLevelNumber(game.level)) {
        // One transaction: a crash never leaves a record without its grade,
        // or experience without the level it earned.
        engine::KeyValueStore::Batch batch(engine::KeyValueStore::getInstance());
        settleRecord(result);
        if (ResultRules::earnsAwards(result.grade)) settleAwards(result);
    } else {
        engine::log(kTag, "the finished game names song " + std::to_string(game.level) +
                              ", which does not exist; it is graded but nothing is stored");
    }
    result.leaderboardTotal = submitLeaderboardTotal();
    return result;
}

void ResultSettlement::settleRecord(GameResult& result) {
    const EndData& game = result.game;
    const Record stored = Manager::getRecord(game.level);
    // A score that does not beat the record leaves it and the badge alone; the caller still
    // settles the awards.
    if (!ResultRules::beatsRecord(stored, game.score)) return;
    if (!std::isfinite(result.ratio)) {
        engine::log(kTag, "a score of " + std::to_string(game.score) + " out of " + std::to_string(game.fullScore) +
                              " has no percentage; the record keeps 0 %");
    }
    // Judged against the record read above, before the next line replaces it.
    result.newRecordBadge = ResultRules::showsNewRecordBadge(stored, game.score);
    Manager::setRecord(game.level, ResultRules::recordFor(result.grade, game.score, game.highestCombo, result.ratio));
}

void ResultSettlement::settleAwards(GameResult& result) {
    const Awards awards = ResultRules::awardsFor(result.grade, result.game.level, result.playerLevelBefore);
    result.notesAward = awards.notes;
    result.expAward = awards.exp;
    // Must come before settleLevel, which checks the stored experience.
    Manager::addEXP(awards.exp);
    settleLevel(result);
    // Summed after settleLevel has set the bonus: a balance of 30, an award of 5 and a level-up
    // bonus of 10 give 45.
    result.notesAfter = Manager::getNotesNumber() + result.notesAward + result.levelUpBonusNotes;
    Manager::setNotesNumber(result.notesAfter);
}

void ResultSettlement::settleLevel(GameResult& result) {
    if (!ResultRules::risesLevel(Manager::getEXP())) return;
    // At most one level per game: the check runs once and one kExpPerLevel is taken off, so any
    // excess counts towards the next level.
    result.playerLevelAfter = result.playerLevelBefore + 1;
    Manager::setPlayerLevel(result.playerLevelAfter);
    Manager::addEXP(-ResultRules::kExpPerLevel);
    result.levelUpBonusNotes = ResultRules::kLevelUpBonusNotes;
    result.unlockedSongs = ResultRules::songsUnlockedAt(result.playerLevelAfter);
    if (!result.unlockedSongs) return;
    Manager::unlockLevel(result.unlockedSongs->first);
    Manager::unlockLevel(result.unlockedSongs->second);
}

int ResultSettlement::submitLeaderboardTotal() {
    std::vector<Record> records;
    records.reserve(kLevelCount);
    // Level numbers start at 1, so kLevelCount itself is included.
    for (int level = 1; level <= kLevelCount; ++level) records.push_back(Manager::getRecord(level));
    const int total = ResultRules::leaderboardTotal(records);
    JniManager().commitScore(total);
    return total;
}
