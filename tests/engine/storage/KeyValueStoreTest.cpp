/*
 * Drives the singleton KeyValueStore against a real SQLite file and checks the result from two
 * sides: through its own getters and through RawDatabase, a separate read-only connection to the
 * same path. The fixture gives each test a new temporary folder, opens the store there and
 * collects log lines in logs_, which the damage, conversion and fallback tests search. Because the
 * store is a singleton, state would leak between tests without the resetInstance() calls in SetUp
 * and TearDown. Tests that rewrite the file's bytes first close or reset the store, so that no
 * open connection sees the file change beneath it.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/base/Log.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// The bytes are read unformatted and in binary mode, so zero bytes and line ends survive and two
// files can be compared exactly.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// caller can open it straight away. Old content is dropped first: writing 60 bytes over a larger
// file leaves a file of 60 bytes.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, independent connection: what another process would see on disk.
class RawDatabase {
public:
    // Read-only mode keeps the check from creating a missing database or altering the one under
    // test.
    explicit RawDatabase(const fs::path& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Gives nullopt when no row has the key. The cast lets one function check values of different
    // types: an integer 20 comes back as "20", just as the text "20" would.
    std::optional<std::string> textOf(const std::string& key) const {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT CAST(value AS TEXT) FROM kv WHERE key = ?1", -1, &s, nullptr);
        // The length is bound explicitly, so a key with a zero byte inside is matched whole.
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> text;
        if (sqlite3_step(s) == SQLITE_ROW) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The pointer belongs to the statement, so the text has to be copied before the
            // finalize below.
            text = std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        }
        sqlite3_finalize(s);
        return text;
    }
    // A working count query yields one row even for an empty table, so 0 means an empty store and
    // -1 means that the query itself failed.
    int rowCount() const {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv", -1, &s, nullptr);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Nothing here creates the folders. A true result from open() on a path two levels below the
    // temp directory therefore depends on the store making them.
    void SetUp() override {
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = fs::temp_directory_path() / ("tessavo-kv-test-" + std::to_string(tick));
        path_ = dir_ / "nested" / "progress.sqlite";
        engine::resetLogOnce();
        // The sink captures this, so it must be replaced before the fixture is destroyed; TearDown
        // does that.
        engine::setLogSink([this](std::string_view tag, std::string_view text) {
            logs_.push_back(std::string(tag) + ": " + std::string(text));
        });
        KeyValueStore::resetInstance();
        ASSERT_TRUE(store().open(path_.string()));
    }
    // The instance goes first, while the sink can still take its messages and before the folder
    // that holds its file is deleted.
    void TearDown() override {
        KeyValueStore::resetInstance();
        engine::setLogSink({});
        engine::resetLogOnce();
        fs::remove_all(dir_);
    }

    // Fetches the instance on each call, so a test that calls resetInstance() halfway does not go
    // on using a reference taken before it.
    static KeyValueStore& store() { return KeyValueStore::getInstance(); }

    // rfind with position 0 is a test for a prefix: only lines logged under the tag "store" count,
    // whatever other parts of the engine write.
    bool logged(const std::string& part) const {
        return std::any_of(logs_.begin(), logs_.end(), [&](const std::string& line) {
            return line.rfind("store: ", 0) == 0 && line.find(part) != std::string::npos;
        });
    }

    // Finds the damaged databases that were set aside. SQLite may keep -wal and -shm files beside
    // a database; they are left out so that one damaged store counts as one entry.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(path_.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("progress.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    fs::path path_;
    std::vector<std::string> logs_;
};

TEST_F(KeyValueStoreTest, MissingKeysReadAsTheDefaultAndAreNeverWrittenBack) {
    EXPECT_EQ(store().getIntegerForKey("__player__level__key__", 1), 1);
    EXPECT_EQ(store().getFloatForKey("__exp__value__key__", 0.5f), 0.5f);
    EXPECT_TRUE(store().getBoolForKey("__is__first__start__game__key__", true));
    EXPECT_FALSE(store().getBoolForKey("__is__unlock__level__4__key__", false));
    EXPECT_EQ(store().getStringForKey("name", "fallback"), "fallback");

    EXPECT_FALSE(store().hasKey("__player__level__key__"));
    // The raw count covers all the reads above at once, while hasKey asks about a single key.
    EXPECT_EQ(RawDatabase(path_).rowCount(), 0);
}

TEST_F(KeyValueStoreTest, EachTypeReadsBackWhatWasSet) {
    // The default of 7 is not among the values, so a read that fell back to it would fail. The
    // float loop uses the same trick, and the bool loop passes the opposite of what was stored.
    for (int value : {0, -1, 50, INT_MAX, INT_MIN}) {
        store().setIntegerForKey("int", value);
        EXPECT_EQ(store().getIntegerForKey("int", 7), value);
    }
    for (float value : {0.0f, 12.5f, -0.1f, 1e-30f, FLT_MAX, -FLT_MIN}) {
        store().setFloatForKey("float", value);
        // The comparison is exact on purpose: a float has to come back without any rounding, even
        // at 1e-30 or FLT_MAX.
        EXPECT_EQ(store().getFloatForKey("float", 7.0f), value);
    }
    for (bool value : {true, false}) {
        store().setBoolForKey("bool", value);
        EXPECT_EQ(store().getBoolForKey("bool", !value), value);
    }
    // The explicit length keeps the "b"; built from the literal alone, the string would end at the
    // zero byte.
    const std::string withNul("a\0b", 3);
    for (const std::string& value :
         {std::string(), std::string("text"), std::string("ünïcødé ♪"), withNul, std::string(100000, 'x')}) {
        store().setStringForKey("string", value);
        EXPECT_EQ(store().getStringForKey("string", "default"), value);
    }
    EXPECT_TRUE(store().hasKey("int"));
}

TEST_F(KeyValueStoreTest, EverySetIsOnDiskBeforeItReturnsAndSurvivesReopening) {
    store().setIntegerForKey("__notes__number__key__", 20);
    store().setFloatForKey("__exp__value__key__", 25.0f);
    store().setBoolForKey("__is__first__start__game__key__", false);
    store().setStringForKey("who", "player");

    // The store is still open here, so the second connection can see the value only if the write
    // has been committed.
    EXPECT_EQ(RawDatabase(path_).textOf("__notes__number__key__"), "20");

    store().close();
    // Dropping the instance makes the reads below depend on the file. Their defaults differ from
    // the stored values, so a lost value cannot pass for a kept one.
    KeyValueStore::resetInstance();
    ASSERT_TRUE(store().open(path_.string()));
    EXPECT_EQ(store().getIntegerForKey("__notes__number__key__", 50), 20);
    EXPECT_EQ(store().getFloatForKey("__exp__value__key__", 0.0f), 25.0f);
    EXPECT_FALSE(store().getBoolForKey("__is__first__start__game__key__", true));
    EXPECT_EQ(store().getStringForKey("who", ""), "player");
}

TEST_F(KeyValueStoreTest, AClosedStoreReopensItsFileOnTheNextUse) {
    store().setIntegerForKey("k", 3);
    // Unlike resetInstance(), close() leaves the path known, so the next read can open the same
    // file again.
    store().close();
    EXPECT_EQ(store().getIntegerForKey("k", 0), 3);
    EXPECT_EQ(store().getPath(), path_.string());
}

// Conversions between types: none means the caller's default comes back.
struct ConversionRow {
    const char* stored;
    // Writes the row's value under the key "k". Rows share that key, so each one also replaces a
    // value that may have had another type.
    std::function<void(KeyValueStore&)> set;
    std::optional<int> asInteger;
    std::optional<float> asFloat;
    std::optional<bool> asBool;
    std::optional<std::string> asString;
};

TEST_F(KeyValueStoreTest, AValueOfAnotherTypeConvertsWhenItMeansSomethingAndGivesTheDefaultOtherwise) {
    auto integer = [](int v) { return [v](KeyValueStore& s) { s.setIntegerForKey("k", v); }; };
    auto real = [](float v) { return [v](KeyValueStore& s) { s.setFloatForKey("k", v); }; };
    auto truth = [](bool v) { return [v](KeyValueStore& s) { s.setBoolForKey("k", v); }; };
    auto text = [](const char* v) { return [v](KeyValueStore& s) { s.setStringForKey("k", v); }; };
    // Fractions are cut towards zero, so -2.75 reads as the integer -2, and 0.1 reads as 0 yet is
    // true as a bool because it is not zero. Numbers outside the int range give the default
    // instead of a clamped value. Text must be a number from its first character to its last:
    // "42abc" and " 42" both fail. The words "true" and "false" convert to bool only.
    const std::vector<ConversionRow> rows = {
        {"integer 42", integer(42), 42, 42.0f, true, "42"},
        {"integer 0", integer(0), 0, 0.0f, false, "0"},
        {"float 2.75", real(2.75f), 2, 2.75f, true, "2.75"},
        {"float -2.75", real(-2.75f), -2, -2.75f, true, "-2.75"},
        {"float 0.1", real(0.1f), 0, 0.1f, true, "0.1"},
        {"float 1e10", real(1e10f), std::nullopt, 1e10f, true, "1e+10"},
        {"bool true", truth(true), 1, 1.0f, true, "1"},
        {"bool false", truth(false), 0, 0.0f, false, "0"},
        {"text 42", text("42"), 42, 42.0f, true, "42"},
        {"text 12.5", text("12.5"), 12, 12.5f, true, "12.5"},
        {"text true", text("true"), std::nullopt, std::nullopt, true, "true"},
        {"text false", text("false"), std::nullopt, std::nullopt, false, "false"},
        {"text abc", text("abc"), std::nullopt, std::nullopt, std::nullopt, "abc"},
        {"text 42abc", text("42abc"), std::nullopt, std::nullopt, std::nullopt, "42abc"},
        {"text with a space", text(" 42"), std::nullopt, std::nullopt, std::nullopt, " 42"},
        {"empty text", text(""), std::nullopt, std::nullopt, std::nullopt, ""},
        {"text beyond int", text("99999999999"), std::nullopt, 99999999999.0f, true, "99999999999"},
    };
    for (const ConversionRow& row : rows) {
        row.set(store());
        // No row converts to -7 or -7.5, so getting one of them back shows that the default was
        // used.
        EXPECT_EQ(store().getIntegerForKey("k", -7), row.asInteger.value_or(-7)) << row.stored;
        EXPECT_EQ(store().getFloatForKey("k", -7.5f), row.asFloat.value_or(-7.5f)) << row.stored;
        // Bool is read with both defaults because one read cannot tell a converted true from a
        // default of true. For "abc" the two reads must differ; for "42" both must be true.
        EXPECT_EQ(store().getBoolForKey("k", true), row.asBool.value_or(true)) << row.stored;
        EXPECT_EQ(store().getBoolForKey("k", false), row.asBool.value_or(false)) << row.stored;
        EXPECT_EQ(store().getStringForKey("k", "default"), row.asString.value_or("default")) << row.stored;
    }
    EXPECT_TRUE(logged("'k' does not hold"));
}

TEST_F(KeyValueStoreTest, KeysAreStoredLiterallyWhateverTheyContain) {
    // The keys hold characters with a meaning in SQL: quotes, LIKE wildcards, a parameter name and
    // a whole statement. The length 10 covers "nul", the zero byte and "inside".
    const std::vector<std::string> keys = {"it's",
                                           "\"quoted\"",
                                           "x'); DROP TABLE kv; --",
                                           "%",
                                           "_",
                                           "?1",
                                           std::string("nul\0inside", 10),
                                           "",
                                           "__is__unlock__level__%d__key__"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store().setIntegerForKey(keys[i], static_cast<int>(i) + 100);
    }
    // Reading starts only after every key is written, so a key that overwrote another would show
    // up as the wrong number.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store().getIntegerForKey(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
    // These two keys would exist if a longer key had been cut at its quote or at its zero byte.
    EXPECT_FALSE(store().hasKey("x"));
    EXPECT_FALSE(store().hasKey("nul"));
    EXPECT_EQ(RawDatabase(path_).rowCount(), static_cast<int>(keys.size()));
}

TEST_F(KeyValueStoreTest, TheWriteObserverSeesEachWriteAsJson) {
    std::vector<std::pair<std::string, std::string>> seen;
    store().setWriteObserver([&](const std::string& key, const std::string& json) { seen.emplace_back(key, json); });
    store().setIntegerForKey("int", 42);
    store().setIntegerForKey("negative", -3);
    store().setFloatForKey("float", 12.5f);
    store().setFloatForKey("tenth", 0.1f);
    store().setBoolForKey("yes", true);
    store().setBoolForKey("no", false);
    store().setStringForKey("text", "text");
    store().setStringForKey("tricky", "say \"hi\"\n\\");
    // A read must not reach the observer; the exact comparison with expected would show an extra
    // entry.
    store().getIntegerForKey("int", 0);

    // Bools are reported as true and false, although getStringForKey gives them as "1" and "0".
    // The float 0.1f is reported as 0.1, without the digits that widening it to double would add.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"int", "42"},   {"negative", "-3"}, {"float", "12.5"},    {"tenth", "0.1"},
        {"yes", "true"}, {"no", "false"},    {"text", "\"text\""}, {"tricky", R"("say \"hi\"\n\\")"}};
    EXPECT_EQ(seen, expected);

    // The observer refers to the local vector seen, so it is removed before that goes out of
    // scope. The next write then leaves the count at eight.
    store().setWriteObserver(nullptr);
    store().setIntegerForKey("int", 1);
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(KeyValueStoreTest, TheDurableWriteHookRunsOncePerWriteWithTheValueAlreadyOnDisk) {
    std::vector<std::optional<std::string>> onDiskAtHook;
    // The hook looks through a new connection while the set call is still running, so it records
    // the new value only if the commit came before the hook.
    store().setDurableWriteHook([&] { onDiskAtHook.push_back(RawDatabase(path_).textOf("best")); });
    store().setIntegerForKey("best", 120);
    store().setStringForKey("best", "130");
    store().getIntegerForKey("best", 0);
    store().hasKey("other");
    // Two entries for two writes: the get and the hasKey in between add nothing.
    const std::vector<std::optional<std::string>> expected = {"120", "130"};
    EXPECT_EQ(onDiskAtHook, expected);

    KeyValueStore::resetInstance();
    ASSERT_TRUE(store().open(path_.string()));
    store().setIntegerForKey("best", 140);
    EXPECT_EQ(onDiskAtHook.size(), expected.size()) << "a reset removes the hook";
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// The bytes follow from the index alone, so each run damages the file in the same way. The
// sequence starts 13, 151: for i = 1, 7919 + 13 = 7932, and 7932 % 251 = 151.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

TEST_F(KeyValueStoreTest, ADamagedFileIsMovedAsideLoggedAndReplacedByAFreshStore) {
    // A real store with enough rows to span many pages, to cut in half.
    for (int i = 0; i < 400; ++i) {
        store().setStringForKey("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Closed first, so that the copy is of a finished file and not of one in use.
    store().close();
    const std::string healthy = readBytes(path_);
    // The overwriting case below replaces bytes from offset 4096 on, and std::string::replace
    // throws if that offset lies past the end.
    ASSERT_GT(healthy.size(), 8192u);

    // The cases fail at different depths. An SQLite header is 100 bytes long, so the first two
    // files have no valid one and the 60-byte file has only part of it. The half file keeps its
    // header but lacks pages that the header counts.
    const std::vector<Damage> damages = {
        {"garbage bytes", [](const fs::path& p) { writeBytes(p, garbage(8192)); }},
        {"short text", [](const fs::path& p) { writeBytes(p, "not a database\n"); }},
        {"truncated database", [&](const fs::path& p) { writeBytes(p, healthy.substr(0, healthy.size() / 2)); }},
        {"truncated header", [&](const fs::path& p) { writeBytes(p, healthy.substr(0, 60)); }},
        {"overwritten pages",
         [&](const fs::path& p) {
             std::string bytes = healthy;
             // Bytes 4096 to 12287 are replaced. The header before them stays valid, so the file
             // still looks like a database at first sight.
             bytes.replace(4096, 8192, garbage(8192));
             writeBytes(p, bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        KeyValueStore::resetInstance();
        // Clears what the previous case set aside, so that the count of one below belongs to this
        // case. asideFiles() returns a finished list, so nothing is deleted during the directory
        // walk.
        for (const fs::path& old : asideFiles()) fs::remove(old);
        logs_.clear();
        damage.apply(path_);
        const std::string damagedBytes = readBytes(path_);

        EXPECT_TRUE(store().open(path_.string()));

        EXPECT_FALSE(store().isInMemory());
        EXPECT_EQ(store().getIntegerForKey("key1", 5), 5);
        EXPECT_TRUE(logged("moved it to " + path_.string() + ".corrupt-"));
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The damaged file has to be kept byte for byte, not repaired or rewritten on the way.
        EXPECT_EQ(readBytes(aside[0]), damagedBytes);
        store().setIntegerForKey("after", 1);
        store().close();
        // Only "after" is in the new file. A higher count would mean that some of the 400 old rows
        // had been carried over.
        EXPECT_EQ(RawDatabase(path_).rowCount(), 1);
    }
}

TEST_F(KeyValueStoreTest, WhenNoFileCanBeMadeTheStoreKeepsWorkingInMemory) {
    // A plain file cannot serve as a folder, so the path below cannot be created whatever rights
    // the user running the test has.
    writeBytes(dir_ / "blocker", "a file where a folder should be");
    const fs::path impossible = dir_ / "blocker" / "progress.sqlite";

    // False here means "not on disk" and not "unusable": the store goes on to accept and return
    // values.
    EXPECT_FALSE(store().open(impossible.string()));

    EXPECT_TRUE(store().isInMemory());
    EXPECT_TRUE(logged("in memory only"));
    EXPECT_EQ(store().getIntegerForKey("k", 9), 9);
    store().setIntegerForKey("k", 4);
    EXPECT_EQ(store().getIntegerForKey("k", 9), 4);
    // The file in the way is not a damaged store, so it must be neither moved aside nor
    // overwritten.
    EXPECT_EQ(readBytes(dir_ / "blocker"), "a file where a folder should be");
}

using testsupport::ScopedEnv;

TEST_F(KeyValueStoreTest, TheDefaultPathFollowsXdgDataHomeThenHome) {
    struct Row {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only when it holds an absolute path. Empty, unset and relative values
    // all fall back to .local/share under HOME.
    const Row rows[] = {
        {"/data/xdg", "/home/p", "/data/xdg/tessavo/progress.sqlite"},
        {"", "/home/p", "/home/p/.local/share/tessavo/progress.sqlite"},
        {nullptr, "/home/p", "/home/p/.local/share/tessavo/progress.sqlite"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/tessavo/progress.sqlite"},
    };
    for (const Row& row : rows) {
        const ScopedEnv xdg("XDG_DATA_HOME", row.xdg);
        const ScopedEnv home("HOME", row.home);
        EXPECT_EQ(KeyValueStore::defaultPath(), row.expected) << (row.xdg ? row.xdg : "(unset)");
    }
}

TEST_F(KeyValueStoreTest, AfterAResetTheFirstUseOpensTheDefaultPath) {
    // Points the default path into the test's own folder, so the test stays out of the user's real
    // data and TearDown removes what it writes.
    const ScopedEnv xdg("XDG_DATA_HOME", dir_.c_str());
    KeyValueStore::resetInstance();
    // Asking for the path does not open anything; it stays empty until the first read or write.
    EXPECT_EQ(store().getPath(), "");

    store().setIntegerForKey("k", 1);

    const fs::path expected = dir_ / "tessavo" / "progress.sqlite";
    EXPECT_EQ(store().getPath(), expected.string());
    EXPECT_TRUE(fs::exists(expected));
}

} // namespace
