// A results screen's settlement killed at random points: reopened, the store
// holds the whole result or none of it, never half.

#include "services/Manager.h"
#include "services/ResultSettlement.h"

#include "engine/bridge/JavaBridgeHost.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "engine/storage/KeyValueStore.h"

#include "support/FaultyVfs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Snapshot = std::map<std::string, std::string>;

// Every row as text, read by a connection of its own (which also replays a
// log the killed process left behind).
Snapshot snapshotOf(const std::string& path) {
    Snapshot rows;
    sqlite3* db = nullptr;
    // Opened without the create flag, so a missing file yields an empty snapshot and not a new
    // database. Write access is needed to recover a leftover log.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM kv", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            rows[key ? key : ""] = value ? value : "";
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

// Copies the main file only, so the source must be closed, with nothing left in its log. Old files
// at the target go first: a stale log could be replayed into the new copy, and copy_file refuses
// to overwrite.
void copyStore(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(to + suffix);
    fs::copy_file(from, to);
}

// Unset, non-numeric, zero and negative values all give 200 trials.
int trialCount() {
    const char* text = std::getenv("TESSAVO_KILL_TRIALS");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : 200;
}

class ResultSettlementKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyValueStore::resetInstance();
        engine::JavaBridgeHost::resetInstance();
        engine::JavaBridgeHost::getInstance().setBridge(std::make_unique<engine::RecordingJavaBridge>());
    }
    void TearDown() override {
        KeyValueStore::resetInstance();
        engine::JavaBridgeHost::resetInstance();
    }

    // Opens `path` and settles a game that also raises the level and opens two songs.
    static void settleOn(const std::string& path) {
        KeyValueStore::resetInstance();
        KeyValueStore::getInstance().open(path);
        // 120 of 300 is a C. At level 1 it earns about 10.17 EXP, which takes the seeded 95 past
        // 100.
        ResultSettlement::settle(EndData{5, 300, 120, 12, 3, 2, 1, 0});
    }

    testsupport::TempFolder folder;
    testsupport::FaultyVfs vfs;
};

TEST_F(ResultSettlementKillTest, AKilledSettlementLeavesTheWholeResultOrNoneOfIt) {
    const std::string seeded = folder.file("seeded.sqlite");
    ASSERT_TRUE(KeyValueStore::getInstance().open(seeded));
    Manager::setEXP(95.0f);
    KeyValueStore::resetInstance();
    const Snapshot before = snapshotOf(seeded);

    const std::string reference = folder.file("reference.sqlite");
    copyStore(seeded, reference);
    vfs.clearFaults();
    settleOn(reference);
    // Read before the store is closed, because the child also ends without closing it.
    const int operations = vfs.operations();
    // Closed before any fork: an SQLite connection must not be carried into a child process.
    KeyValueStore::resetInstance();
    const Snapshot after = snapshotOf(reference);
    // The eight new rows are four for the record, one for the level, two for the opened songs and
    // one for the notes. The EXP row is already in the seed.
    ASSERT_GE(after.size(), before.size() + 8) << "the game should store a record, a level, songs and notes";

    std::mt19937 random(20261225);
    // The upper end lies one past the last operation, so some children may run to completion.
    std::uniform_int_distribution<int> killPoint(1, operations + 1);
    const std::string trial = folder.file("trial.sqlite");
    int killed = 0, whole = 0, none = 0;
    for (int t = 0; t < trialCount(); ++t) {
        copyStore(seeded, trial);
        const int at = killPoint(random);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Armed after the fork, so only the child's copy of the fault state is affected.
            vfs.killAtOperation(at);
            settleOn(trial);
            // Leaves at once, without running the fixture's destructors or the test framework's
            // exit code a second time.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++killed;
        const Snapshot found = snapshotOf(trial);
        if (found == after) {
            ++whole;
        } else if (found == before) {
            ++none;
        } else {
            FAIL() << "trial " << t << " killed at operation " << at << " of " << operations
                   << " left part of the result";
        }
    }
    RecordProperty("killed", killed);
    RecordProperty("whole", whole);
    RecordProperty("none", none);
    // Keeps the test from passing emptily: most children must really die, and both outcomes must
    // occur.
    EXPECT_GT(killed, trialCount() / 2);
    EXPECT_GT(whole, 0);
    EXPECT_GT(none, 0);
}

} // namespace
