// The store in a hostile environment: full disks, denied permissions, a folder
// in the file's place, writes that fail after a good open, foreign schemas and
// a second process on the same file. Progress already stored is never lost.

#include "engine/storage/KeyValueStore.h"

#include "engine/base/Log.h"

#include "support/FaultyVfs.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Reads through a plain stream and not through SQLite. A file that cannot be opened gives an empty
// string.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on the file through a connection of its own, as another program would.
void rawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // An ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so SQLite must free it; null is accepted.
    sqlite3_free(error);
    sqlite3_close(db);
}

class KeyValueStoreFaultsTest : public ::testing::Test {
protected:
    // The store and the log-once record outlive a test, so both are reset to keep an earlier test
    // from hiding a message or leaving a store open.
    void SetUp() override {
        engine::resetLogOnce();
        KeyValueStore::resetInstance();
        path = folder.file("progress.sqlite");
    }
    void TearDown() override {
        // Done while the fixture's members still exist, because the observer set by watchNotices
        // refers to this object.
        KeyValueStore::resetInstance();
        vfs.clearFaults();
    }

    static KeyValueStore& store() { return KeyValueStore::getInstance(); }

    // A store holding a player's progress, closed.
    void seedProgress() {
        // expectProgressKept looks for exactly these two values, so change them together.
        ASSERT_TRUE(store().open(path));
        store().setIntegerForKey("level", 4);
        store().setStringForKey("name", "kept");
        store().close();
    }

    // Notices the store gave since the observer was set.
    std::vector<std::string>& watchNotices() {
        // Set it after resetInstance and before open, so that a notice given while opening is
        // caught. Old notices are not cleared here; loops do that themselves.
        store().setProblemObserver([this](const std::string& text) { notices.push_back(text); });
        return notices;
    }

    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            // The store renames a file it gives up on, with this mark in the new name. An empty
            // result therefore means that nothing was moved aside.
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }

    // The progress is still there once the environment is healthy again.
    void expectProgressKept() {
        vfs.clearFaults();
        // Dropping the instance also drops values held in memory, so what is read next comes from
        // the file.
        KeyValueStore::resetInstance();
        ASSERT_TRUE(store().open(path));
        EXPECT_EQ(store().getIntegerForKey("level", 0), 4);
        EXPECT_EQ(store().getStringForKey("name", ""), "kept");
    }

    testsupport::TempFolder folder;
    testsupport::FaultyVfs vfs;
    testing_support::LogCapture logs;
    std::string path;
    std::vector<std::string> notices;
};

struct OpenFault {
    const char* name;
    int code;
    const char* file; // the file whose opening fails, by its name's end
    bool readable;    // the file itself still opens for reading
};

// The cases form two groups. When the main file will not open, the store runs from memory and
// level reads as the default 0. When only the log beside it cannot be made, the file is still
// readable, so the store is read-only and level reads 4. In both, open returns false and the file
// keeps its bytes.
TEST_F(KeyValueStoreFaultsTest, AFileThatCannotBeOpenedIsKeptWhereItIsAndTheGamePlaysFromMemory) {
    const std::vector<OpenFault> cases = {
        {"permission denied", SQLITE_CANTOPEN, "progress.sqlite", false},
        {"no permission", SQLITE_PERM, "progress.sqlite", false},
        {"read-only", SQLITE_READONLY, "progress.sqlite", false},
        {"I/O error", SQLITE_IOERR, "progress.sqlite", false},
        {"disk full", SQLITE_FULL, "progress.sqlite", false},
        {"its log cannot be made", SQLITE_CANTOPEN, "progress.sqlite-wal", true},
        {"its log hits a full disk", SQLITE_FULL, "progress.sqlite-wal", true},
    };
    seedProgress();
    const std::string healthy = readBytes(path);
    for (const OpenFault& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: a fresh instance, an empty notice list, the observer, and the fault
        // last, just before the open it should hit.
        KeyValueStore::resetInstance();
        notices.clear();
        watchNotices();
        vfs.failOpens(c.code, c.file);

        EXPECT_FALSE(store().open(path));

        // Exactly one of the two modes holds: in memory when the file is unreadable, read-only
        // when it can be read.
        EXPECT_NE(store().isInMemory(), c.readable);
        EXPECT_EQ(store().isReadOnly(), c.readable);
        EXPECT_EQ(store().getIntegerForKey("level", 0), c.readable ? 4 : 0);
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_EQ(readBytes(path), healthy);
        store().setIntegerForKey("level", 5);
        EXPECT_EQ(store().getIntegerForKey("level", 0), 5);
        // One notice covers both the failed open and the write after it.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].rfind("progress cannot be saved: ", 0), 0u) << notices[0];
        EXPECT_TRUE(logs.has({"[store]", "progress cannot be saved: "}));
        // Expects level 4 again, which also shows that the 5 written above stayed in memory.
        expectProgressKept();
    }
}

TEST_F(KeyValueStoreFaultsTest, AWriteProtectedStoreShowsItsProgressAndKeepsThisRunsWritesInMemoryOnly) {
    seedProgress();
    const std::string saved = readBytes(path);
    watchNotices();
    vfs.writeProtect("progress.sqlite");

    // False means that progress cannot be saved, not that nothing can be read: the stored values
    // are still served below.
    EXPECT_FALSE(store().open(path));

    EXPECT_TRUE(store().isReadOnly());
    EXPECT_FALSE(store().isInMemory());
    EXPECT_EQ(store().getIntegerForKey("level", 0), 4);
    EXPECT_EQ(store().getStringForKey("name", ""), "kept");
    store().setIntegerForKey("level", 5);
    {
        // The batch ends with this scope. On a read-only store its values must still be readable
        // afterwards.
        KeyValueStore::Batch batch(store());
        store().setBoolForKey("tutorial-done", true);
        store().setStringForKey("name", "changed");
    }
    // A single write after the batch replaces the 5 from before it.
    store().setIntegerForKey("level", 6);
    EXPECT_EQ(store().getIntegerForKey("level", 0), 6);
    EXPECT_TRUE(store().getBoolForKey("tutorial-done", false));
    EXPECT_EQ(store().getStringForKey("name", ""), "changed");
    EXPECT_TRUE(store().hasUnsavedValues());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("progress cannot be saved: ", 0), 0u) << notices[0];
    // Told once; the refused writes add no line each.
    const auto saying = [&](const std::string& text) {
        return std::count_if(logs.lines.begin(), logs.lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(saying("progress cannot be saved: "), 1);
    // Four values were written and refused, yet no line names a key.
    EXPECT_EQ(saying("cannot write '"), 0);

    // Closes the store before the bytes are compared, so anything written on closing would show as
    // a change.
    KeyValueStore::resetInstance();
    EXPECT_EQ(readBytes(path), saved);
    EXPECT_TRUE(asideFiles().empty());
    expectProgressKept();
    // This value existed in memory only, so it is gone after the reopening above.
    EXPECT_FALSE(store().hasKey("tutorial-done"));
}

// The system's own permissions, not a shim: a process that may not write the
// file or its folder (the test drops to the nobody user when run as root).
TEST_F(KeyValueStoreFaultsTest, AStoreThatThePlayerMayOnlyReadShowsItsProgressAndIsNeverChanged) {
    // Exit status for "cannot be tested here". Failures start at 10 + 1 = 11, so the two cannot be
    // confused.
    constexpr int kNoAccess = 3;
    // The file is read-only in both passes. The folder's permission decides whether SQLite could
    // make its companion files beside it.
    for (const bool folderWritable : {true, false}) {
        SCOPED_TRACE(folderWritable ? "a read-only file" : "a folder without write permission");
        KeyValueStore::resetInstance();
        fs::remove(path);
        seedProgress();
        const std::string saved = readBytes(path);
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder.path(), folderWritable
                                           ? fs::perms::all
                                           : fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                                fs::perms::others_write));
        // Giving up root cannot be undone within a process, so a child does it. The child leaves
        // by _exit, which skips the destructors and exit handlers it shares with the parent, among
        // them the temporary folder's.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first, because a process that has given up root may no longer change
            // it.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kNoAccess);
            // The new user may be unable to reach the file through the folders above it; that says
            // nothing about the store.
            if (access(path.c_str(), R_OK) != 0) _exit(kNoAccess);
            // Drops the copy of the instance that came across the fork.
            KeyValueStore::resetInstance();
            KeyValueStore& kept = KeyValueStore::getInstance();
            // Each failed check sets its own bit: 1, 2, 4 or 8. If the second and last fail,
            // failed is 2 + 8 = 10 and the exit status 20.
            int failed = kept.open(path) ? 1 : 0;
            failed |= kept.isReadOnly() ? 0 : 2;
            failed |= kept.getIntegerForKey("level", 0) == 4 && kept.getStringForKey("name", "") == "kept" ? 0 : 4;
            kept.setIntegerForKey("level", 5);
            failed |= kept.getIntegerForKey("level", 0) == 5 && kept.hasUnsavedValues() ? 0 : 8;
            KeyValueStore::resetInstance();
            _exit(failed == 0 ? 0 : 10 + failed);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Write permission comes back before the status is judged, because a skip or a failed
        // assertion leaves the test at once and the folder still has to be removable.
        fs::permissions(folder.path(), fs::perms::owner_all);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == kNoAccess) GTEST_SKIP() << "no user without write permission to test with";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10 + 1 opened for writing, 2 not read-only, 4 lost the saved values, "
                                             "8 lost this run's write";
        EXPECT_EQ(readBytes(path), saved);
        EXPECT_TRUE(asideFiles().empty());
        expectProgressKept();
    }
}

TEST_F(KeyValueStoreFaultsTest, AFullDiskWhileOpeningAnOldStyleFileKeepsTheFile) {
    // Switching an older file's journal to the log needs a write.
    rawExec(path,
            "PRAGMA journal_mode=DELETE; CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
            "INSERT INTO kv VALUES('level', 4), ('name', 'kept');");
    const std::string healthy = readBytes(path);
    watchNotices();
    // In force before the open, so the switch of journal mode is the first write to fail. That is
    // a full disk and not a damaged file, so nothing may be moved aside.
    vfs.failWrites(SQLITE_FULL);

    EXPECT_FALSE(store().open(path));

    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(readBytes(path), healthy);
    EXPECT_EQ(notices.size(), 1u);
    expectProgressKept();
}

TEST_F(KeyValueStoreFaultsTest, AFolderAsTheStorePathIsNeverRenamed) {
    const fs::path dir = folder.path() / "store-folder";
    fs::create_directories(dir / "inside");
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(dir / "inside" / "keep.txt") << "mine";
    watchNotices();

    EXPECT_FALSE(store().open(dir.string()));

    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(readBytes(dir / "inside" / "keep.txt"), "mine");
    EXPECT_TRUE(asideFiles().empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("folder"), std::string::npos) << notices[0];
    // With no usable file the store still serves this run's values.
    store().setBoolForKey("tutorial", true);
    EXPECT_TRUE(store().getBoolForKey("tutorial", false));
}

// Starts and ends a fault. Both functions get the file system shim and the path, since some faults
// are injected below SQLite and others are put into the database by SQL.
struct WriteFault {
    const char* name;
    std::function<void(testsupport::FaultyVfs&, const std::string& path)> start;
    std::function<void(testsupport::FaultyVfs&, const std::string& path)> end;
};

TEST_F(KeyValueStoreFaultsTest, WritesThatFailAfterAGoodOpenAreKeptInMemoryAndRetriedByTheNextWrite) {
    const std::vector<WriteFault> cases = {
        {"disk full", [](auto& v, auto&) { v.failWrites(SQLITE_FULL); }, [](auto& v, auto&) { v.clearFaults(); }},
        {"I/O error", [](auto& v, auto&) { v.failWrites(SQLITE_IOERR_WRITE); },
         [](auto& v, auto&) { v.clearFaults(); }},
        {"the log's file fails", [](auto& v, auto&) { v.failWrites(SQLITE_IOERR_FSYNC, 0, "-wal"); },
         [](auto& v, auto&) { v.clearFaults(); }},
        {"a foreign trigger refuses",
         [](auto&, const std::string& p) {
             // Two triggers, because storing a value may reach the table as an update of an
             // existing row or as an insert.
             rawExec(p,
                     "CREATE TRIGGER no_writes BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                     "CREATE TRIGGER no_inserts BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END;");
         },
         [](auto&, const std::string& p) { rawExec(p, "DROP TRIGGER no_writes; DROP TRIGGER no_inserts;"); }},
    };
    for (const WriteFault& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::resetInstance();
        fs::remove(path);
        notices.clear();
        seedProgress();
        // The open must succeed before the fault starts; faults while opening take another path
        // through the store.
        ASSERT_TRUE(store().open(path));
        watchNotices();
        c.start(vfs, path);

        store().setBoolForKey("tutorial-done", true);
        store().setIntegerForKey("level", 5);
        // Two failed writes to one key: the later value, 6, has to be the one kept and retried.
        store().setIntegerForKey("level", 6);

        // The game goes on with what it decided: no tutorial loop, the new level.
        EXPECT_TRUE(store().getBoolForKey("tutorial-done", false));
        EXPECT_EQ(store().getIntegerForKey("level", 0), 6);
        EXPECT_TRUE(store().hasUnsavedValues());
        // Three refused writes give a single notice.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].rfind("progress cannot be saved: ", 0), 0u);

        c.end(vfs, path);
        // An unrelated key. Its write succeeds and takes the waiting values along, with no
        // separate call to retry them.
        store().setIntegerForKey("notes", 60);
        EXPECT_FALSE(store().hasUnsavedValues());
        // A new instance has no values in memory, so the checks below read what reached the file.
        KeyValueStore::resetInstance();
        ASSERT_TRUE(store().open(path));
        EXPECT_TRUE(store().getBoolForKey("tutorial-done", false));
        EXPECT_EQ(store().getIntegerForKey("level", 0), 6);
        EXPECT_EQ(store().getIntegerForKey("notes", 0), 60);
        EXPECT_EQ(store().getStringForKey("name", ""), "kept");
    }
}

TEST_F(KeyValueStoreFaultsTest, AStrictForeignTableThatRefusesAValueKeepsItInMemory) {
    // The column names and the key match the store's own layout, so the table is accepted. STRICT
    // makes SQLite refuse text that is no number in an INTEGER column, so the failure comes with
    // the write.
    rawExec(path,
            "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER) STRICT;"
            "INSERT INTO kv VALUES('level', 4);");
    ASSERT_TRUE(store().open(path));
    watchNotices();

    store().setStringForKey("name", "text in an integer column");

    EXPECT_EQ(store().getStringForKey("name", ""), "text in an integer column");
    EXPECT_EQ(store().getIntegerForKey("level", 0), 4);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(KeyValueStoreFaultsTest, ATableOfAnotherLayoutIsMovedAsideAndAFreshStoreMade) {
    // Each one lacks something the store relies on: no primary key, other column names, a key that
    // is unique only together with its value, and a view in place of a table.
    const std::vector<const char*> schemas = {
        "CREATE TABLE kv(key TEXT, value);",
        "CREATE TABLE kv(name TEXT PRIMARY KEY, data);",
        "CREATE TABLE kv(key TEXT, value, PRIMARY KEY(key, value));",
        "CREATE VIEW kv AS SELECT 1 AS key, 2 AS value;",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        KeyValueStore::resetInstance();
        // Files moved aside by the previous schema are removed, so that the count below is exactly
        // one for this pass.
        for (const fs::path& old : asideFiles()) fs::remove(old);
        fs::remove(path);
        rawExec(path, schema);

        // True although the old table was unusable, because a working store has taken its place.
        EXPECT_TRUE(store().open(path));

        EXPECT_EQ(asideFiles().size(), 1u);
        store().setIntegerForKey("level", 2);
        EXPECT_EQ(store().getIntegerForKey("level", 0), 2);
        EXPECT_FALSE(store().hasUnsavedValues());
    }
}

TEST_F(KeyValueStoreFaultsTest, ABatchIsStoredWholeOrNotAtAllAndReadsSeeItAtOnce) {
    seedProgress();
    ASSERT_TRUE(store().open(path));
    {
        KeyValueStore::Batch batch(store());
        store().setIntegerForKey("level", 5);
        store().setIntegerForKey("exp", 12);
        // Read inside the batch, before its commit.
        EXPECT_EQ(store().getIntegerForKey("level", 0), 5);
        // Its first write passes; the batch's commit then fails.
        vfs.failWrites(SQLITE_FULL, 1);
    }
    // The fault ends before the file is inspected.
    vfs.clearFaults();
    {
        sqlite3* db = nullptr;
        // A separate connection sees what is committed in the file; the store would answer from
        // memory.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'level'", -1, &s, nullptr);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        // The old level together with no exp row shows that neither half of the batch was stored.
        EXPECT_EQ(sqlite3_column_int(s, 0), 4);
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "SELECT count(*) FROM kv WHERE key = 'exp'", -1, &s, nullptr);
        // A count gives one row even when nothing matches, so the answer is in its value.
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), 0);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    EXPECT_EQ(store().getIntegerForKey("exp", 0), 12);
    // The next good write also stores the two values of the failed batch, as the reopening below
    // confirms.
    store().setIntegerForKey("notes", 1);
    KeyValueStore::resetInstance();
    ASSERT_TRUE(store().open(path));
    EXPECT_EQ(store().getIntegerForKey("level", 0), 5);
    EXPECT_EQ(store().getIntegerForKey("exp", 0), 12);
}

TEST_F(KeyValueStoreFaultsTest, TwoProcessesWritingOneStoreBothKeepEveryValue) {
    constexpr int kWrites = 150;
    ASSERT_TRUE(store().open(path));
    // Creates the store, then closes it before the fork, because an open SQLite connection must
    // not be carried into a child process. Parent and child each open their own.
    store().close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore::getInstance().open(path);
        // The key prefixes differ, so neither process overwrites the other and 2 * 150 = 300
        // values are expected.
        for (int i = 0; i < kWrites; ++i) KeyValueStore::getInstance().setIntegerForKey("child" + std::to_string(i), i);
        // Reports through the exit status whether a write is still waiting in memory, for example
        // one refused while the parent held the lock.
        _exit(KeyValueStore::getInstance().hasUnsavedValues() ? 1 : 0);
    }
    ASSERT_TRUE(store().open(path));
    for (int i = 0; i < kWrites; ++i) store().setIntegerForKey("parent" + std::to_string(i), i);
    int status = 0;
    // Waits for the child before the final reading, so its writes are finished by then.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(store().hasUnsavedValues());

    KeyValueStore::resetInstance();
    ASSERT_TRUE(store().open(path));
    for (int i = 0; i < kWrites; ++i) {
        // The default is -1 because 0 is a stored value; a missing key cannot pass for the first
        // one.
        EXPECT_EQ(store().getIntegerForKey("child" + std::to_string(i), -1), i);
        EXPECT_EQ(store().getIntegerForKey("parent" + std::to_string(i), -1), i);
    }
    // Competing for the file must not be mistaken for damage.
    EXPECT_TRUE(asideFiles().empty());
}

} // namespace
