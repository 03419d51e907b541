/*
 * Settles finished games against a fresh store and checks what comes out in three places: the
 * returned GameResult, the progress read back through Manager, and the scores committed to a
 * recording bridge. Each test seeds the store through Manager's setters, calls settle and then
 * reads all three. The bridge has to be installed before settle is called, since it is the only
 * view of what the leaderboard is sent.
 */
#include "services/ResultSettlement.h"

#include "services/Manager.h"

#include "engine/bridge/JavaBridgeHost.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "engine/storage/KeyValueStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using engine::JavaBridgeHost;
using engine::KeyValueStore;
using engine::RecordingJavaBridge;

// A game of `score` out of `fullScore` on `song`, with combo 12 and made-up counts.
EndData gameOf(int song, int score, int fullScore) { return EndData{song, fullScore, score, 12, 3, 2, 1, 0}; }

class ResultSettlementTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyValueStore::resetInstance();
        ASSERT_TRUE(KeyValueStore::getInstance().open(folder.file("progress.sqlite")));
        JavaBridgeHost::resetInstance();
        auto owned = std::make_unique<RecordingJavaBridge>();
        // Taken before the move, which leaves `owned` null. The host owns the bridge from then on;
        // this pointer only looks at it.
        bridge = owned.get();
        JavaBridgeHost::getInstance().setBridge(std::move(owned));
    }
    void TearDown() override {
        JavaBridgeHost::resetInstance();
        KeyValueStore::resetInstance();
    }

    // The values of every commitScore call, in order.
    std::vector<int> committedScores() const {
        std::vector<int> scores;
        for (const auto& call : bridge->getCalls()) {
            // Calls without an argument are skipped, since dereferencing an empty optional is
            // undefined.
            if (call.method == "commitScore" && call.argument) scores.push_back(*call.argument);
        }
        return scores;
    }

    testsupport::TempFolder folder;
    RecordingJavaBridge* bridge = nullptr;
};

TEST_F(ResultSettlementTest, AnAOnSong7AtLevel3Earns12NotesAnd11Point9EXP) {
    // The level is set because the EXP award depends on it: a C on song 5 earns about 10.17 at
    // level 1 but exactly 1 at level 12.
    Manager::setPlayerLevel(3);
    const GameResult result = ResultSettlement::settle(gameOf(7, 240, 300));
    EXPECT_EQ(result.grade, ScoreGrade::A);
    EXPECT_EQ(result.notesAward, 12);
    EXPECT_NEAR(result.expAward, 11.9f, 1e-4f);
    // 240 of 300 is 80 percent, an A. The 12 notes go on top of the default 50, giving 62, and
    // 11.9 EXP is far from the 100 needed to rise.
    EXPECT_EQ(result.notesBefore, 50);
    EXPECT_EQ(Manager::getNotesNumber(), 62);
    EXPECT_EQ(result.notesAfter, 62);
    EXPECT_NEAR(Manager::getEXP(), 11.9f, 1e-4f);
    EXPECT_EQ(Manager::getPlayerLevel(), 3);
    EXPECT_FALSE(result.levelRose());
}

TEST_F(ResultSettlementTest, TheFirstScoredGameOfASongStoresItsRecordWithoutTheBadge) {
    const GameResult result = ResultSettlement::settle(gameOf(2, 240, 300));
    EXPECT_FALSE(result.newRecordBadge);
    // The fields are grade, score, combo and percentage: 240 * 100 / 300 = 80. The badge stays off
    // because there was no earlier record to beat.
    EXPECT_EQ(Manager::getRecord(2), Record(ScoreGrade::A, 240, 12, 80));
    EXPECT_EQ(committedScores(), std::vector<int>{80});
}

TEST_F(ResultSettlementTest, AGameThatScores0NeverStoresARecord) {
    const GameResult result = ResultSettlement::settle(gameOf(2, 0, 300));
    EXPECT_EQ(result.grade, ScoreGrade::D);
    // A score of 0 does not exceed the default record's 0, so the record stays empty. The
    // leaderboard is still told, with a sum of 0.
    EXPECT_EQ(Manager::getRecord(2), Record());
    EXPECT_EQ(committedScores(), std::vector<int>{0});
}

TEST_F(ResultSettlementTest, OnlyAStrictlyBetterScoreReplacesTheRecordGradeIncluded) {
    struct Case {
        const char* name;
        Record stored;
        EndData game;
        Record expected;
        bool badge;
    };
    const Case cases[] = {
        {"an equal score changes nothing", Record(ScoreGrade::S, 280, 40, 93), gameOf(4, 280, 300),
         Record(ScoreGrade::S, 280, 40, 93), false},
        {"a worse score changes nothing", Record(ScoreGrade::S, 280, 40, 93), gameOf(4, 100, 300),
         Record(ScoreGrade::S, 280, 40, 93), false},
        {"a better score with a worse grade replaces the grade too", Record(ScoreGrade::S, 280, 40, 93),
         gameOf(4, 290, 400), Record(ScoreGrade::B, 290, 12, 72), true},
        {"a D that scores higher still replaces the record", Record(ScoreGrade::D, 10, 2, 3), gameOf(4, 30, 300),
         Record(ScoreGrade::D, 30, 12, 10), true},
    };
    for (const Case& c : cases) {
        // Puts the old record back for each row. Notes and EXP are not reset between rows and are
        // not checked here.
        Manager::setRecord(4, c.stored);
        const GameResult result = ResultSettlement::settle(c.game);
        EXPECT_EQ(Manager::getRecord(4), c.expected) << c.name;
        EXPECT_EQ(result.newRecordBadge, c.badge) << c.name;
    }
}

TEST_F(ResultSettlementTest, ADAwardsNothingAndCannotRaiseTheLevel) {
    // Only 0.1 short of 100, so even a small award would show up as a raised level.
    Manager::setEXP(99.9f);
    Manager::setNotesNumber(70);
    const GameResult result = ResultSettlement::settle(gameOf(25, 100, 300));
    EXPECT_EQ(result.grade, ScoreGrade::D);
    EXPECT_EQ(result.notesAward, 0);
    EXPECT_EQ(result.expAward, 0.0f);
    EXPECT_EQ(result.notesAfter, 70);
    EXPECT_EQ(Manager::getNotesNumber(), 70);
    EXPECT_FLOAT_EQ(Manager::getEXP(), 99.9f);
    EXPECT_EQ(Manager::getPlayerLevel(), 1);
    // A first D with a score above 0 is stored as well: 100 of 300 gives 33, the only percentage
    // in the sum.
    EXPECT_EQ(committedScores(), std::vector<int>{33}) << "the leaderboard hears of every game";
}

TEST_F(ResultSettlementTest, EXPOfExactly100StaysAndAnythingAboveRaisesOneLevel) {
    // At level 12 a C on song 5 earns exactly 1 EXP and 6 notes.
    struct Case {
        float storedExp;
        int level;
        float exp;
        int notes;
    };
    // 99 + 1 = 100 does not rise. 99.5 + 1 = 100.5 rises and leaves 0.5. 250 + 1 = 251 rises once
    // and leaves 151, still above 100, so one game never gives two levels. Notes are 50 + 6 = 56,
    // or 66 with the bonus of 10.
    for (const Case& c : {Case{99.0f, 12, 100.0f, 56}, Case{99.5f, 13, 0.5f, 66}, Case{250.0f, 13, 151.0f, 66}}) {
        // A new store file per case brings the notes back to the default 50.
        KeyValueStore::resetInstance();
        ASSERT_TRUE(KeyValueStore::getInstance().open(folder.file("exp" + std::to_string(c.storedExp))));
        Manager::setPlayerLevel(12);
        Manager::setEXP(c.storedExp);
        const GameResult result = ResultSettlement::settle(gameOf(5, 120, 300));
        ASSERT_EQ(result.grade, ScoreGrade::C);
        EXPECT_EQ(Manager::getPlayerLevel(), c.level) << "from " << c.storedExp;
        EXPECT_FLOAT_EQ(Manager::getEXP(), c.exp) << "from " << c.storedExp;
        EXPECT_EQ(Manager::getNotesNumber(), c.notes) << "from " << c.storedExp;
        EXPECT_EQ(result.notesAward, 6) << "the bonus is apart";
        EXPECT_FALSE(result.unlockedSongs) << "level 13 opens nothing";
    }
}

TEST_F(ResultSettlementTest, ReachingLevel2OpensSongs4And5AndAdds10Notes) {
    Manager::setEXP(95.0f);
    const GameResult result = ResultSettlement::settle(gameOf(5, 120, 300));
    ASSERT_TRUE(result.levelRose());
    EXPECT_EQ(result.playerLevelAfter, 2);
    EXPECT_EQ(Manager::getPlayerLevel(), 2);
    EXPECT_EQ(result.unlockedSongs, (UnlockedSongs{4, 5}));
    // Songs 1 to 3 are open by default and 4 and 5 have just been opened; 6 and 7 must stay
    // locked.
    for (int song = 1; song <= 7; ++song) EXPECT_EQ(Manager::getIsUnlockLevel(song), song <= 5) << song;
    EXPECT_EQ(result.levelUpBonusNotes, 10);
    EXPECT_EQ(Manager::getNotesNumber(), 50 + 6 + 10);
    // 95 + 9.17 + 1 = 105.17, and the rise takes off 100, leaving about 5.17.
    EXPECT_NEAR(Manager::getEXP(), 95.0f + 10.0f * (11.0f / 12.0f) + 1.0f - 100.0f, 1e-4f);
}

TEST_F(ResultSettlementTest, TheLeaderboardGetsTheSumOfTheStoredPercentagesAfterTheNewRecord) {
    Manager::setRecord(3, Record(ScoreGrade::A, 800, 30, 80));
    Manager::setRecord(9, Record(ScoreGrade::S, 950, 60, 95));
    ResultSettlement::settle(gameOf(9, 10, 300));
    ResultSettlement::settle(gameOf(1, 300, 300));
    // 10 of 300 does not beat the stored 950, so the first sum stays 80 + 95 = 175. The full score
    // on song 1 then adds 100. A sum taken before storing the record would be 175 twice.
    EXPECT_EQ(committedScores(), (std::vector<int>{175, 275}));
}

TEST_F(ResultSettlementTest, AGameOfAnUnknownSongIsGradedButStoresNothing) {
    const GameResult result = ResultSettlement::settle(gameOf(0, 300, 300));
    EXPECT_EQ(result.grade, ScoreGrade::S);
    // Even an S pays no notes here, since song 0 is outside the known songs.
    EXPECT_EQ(Manager::getNotesNumber(), 50);
    EXPECT_EQ(Manager::getRecord(0), Record());
    EXPECT_EQ(committedScores(), std::vector<int>{0});
}

} // namespace
