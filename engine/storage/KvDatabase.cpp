/*
 * Stores typed values under text keys in one SQLite table. open() tries a writable connection
 * first, then, depending on what failed, a fresh file in place of a damaged one, a read-only
 * connection, or an in-memory database. connect() and connectReadOnly() build a local Connection
 * and hand it over only once it is complete, so a failed try leaves connection_ empty. read() and
 * upsert() then reuse the prepared statements, while write() and writeAll() clear error_ first so
 * that lastError() speaks of the latest write.
 */
#include "engine/storage/KvDatabase.h"

#include "engine/base/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kMemory = ":memory:";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Journal choice: WAL with synchronous=FULL. Each commit appends to the log and
// syncs it once, so a set survives a killed process and a power cut before it
// returns; readers never wait on a writer; the main file is only rewritten at
// checkpoints.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value);";

// Only these say the file itself is damaged. A full disk, a denied
// permission, a lock held elsewhere or a missing folder are the
// environment's fault, and moving a healthy file aside would lose progress.
bool meansDamagedFile(int code) {
    // The low byte of an extended result code is its primary code: 267 & 0xff gives 11, which is
    // SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The upsert needs `key` as the primary key and a `value` column.
bool hasUsableTable(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    // CREATE TABLE IF NOT EXISTS keeps an existing kv of whatever layout, so its columns have to
    // be looked at. A missing table yields no rows and therefore false.
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv')", -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    bool keyIsPrimary = false;
    bool hasValue = false;
    int primaryColumns = 0;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const int pk = sqlite3_column_int(raw, 1);
        const std::string column = name != nullptr ? name : "";
        // pk is the column's 1-based place in the primary key, 0 outside it. A key over two
        // columns counts 2 and is refused, since ON CONFLICT(key) needs key to be unique by
        // itself.
        if (pk > 0) ++primaryColumns;
        if (column == "key" && pk == 1) keyIsPrimary = true;
        if (column == "value") hasValue = true;
    }
    sqlite3_finalize(raw);
    return keyIsPrimary && primaryColumns == 1 && hasValue;
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::string freeAsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + utcStamp();
    std::string name = base;
    std::error_code ec;
    // The stamp only resolves seconds, so a second file set aside within the same one gets -1, the
    // next -2. An error from exists() reads as false and ends the loop.
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Renames the file and its journals together so a stale log is never replayed
// into the fresh database. Returns the new name, "" when it could not move.
// Only a regular file is ever moved.
std::string moveAside(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    const std::string aside = freeAsideName(path);
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        // SQLite finds a journal by the database's name plus suffix, so the moved copy keeps its
        // log under the new name. A failure here is ignored because the main file has already
        // moved.
        if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
    }
    return aside;
}

void createParentFolders(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) log("store", "cannot create folder " + parent.string() + ": " + ec.message());
}

// Reports through code as well as the result, so connect() can tell damage from other trouble.
// sqlite3_open_v2 does not read the content, so a file that is no database is first noticed here.
bool passesQuickCheck(sqlite3* db, int& code, std::string& why) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    if (code != SQLITE_OK) return false;
    bool ok = false;
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        ok = first != nullptr && std::string(first) == "ok";
        if (!ok) {
            // The step itself succeeded with SQLITE_ROW, so the code is replaced for
            // meansDamagedFile() to see damage.
            code = SQLITE_CORRUPT;
            why = first != nullptr ? first : "integrity check failed";
        }
    }
    sqlite3_finalize(raw);
    return ok;
}

// A URI for SQLite that names `path` exactly, whatever characters it holds.
std::string fileUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : fs::absolute(path).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            // A '?' is byte 0x3F: the high half 3 and the low half 15 give %3F. Left bare it would
            // begin the query part, where connectReadOnly() adds its own parameter.
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri;
}

} // namespace

void KvDatabase::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void KvDatabase::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

KvDatabase::KvDatabase() = default;

KvDatabase::~KvDatabase() { close(); }

// Touches out only on success. On an earlier return the local Connection finalizes and closes what
// was made, so this attempt no longer holds the file when open() renames it.
KvDatabase::Outcome KvDatabase::connect(const std::string& target, Connection& out, std::string& why) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection c;
    // SQLite usually hands back a handle even when opening fails, and that one must be closed too,
    // so it is owned before the code is looked at.
    c.db.reset(raw);
    auto failed = [&](int rc) {
        // A reason already set, such as the first quick_check finding, is more exact and is kept.
        // Without a handle the text can only come from the code.
        if (why.empty()) why = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return meansDamagedFile(rc) ? Outcome::Damaged : Outcome::Failed;
    };
    if (code != SQLITE_OK) return failed(code);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    if (!passesQuickCheck(raw, code, why)) return failed(code);
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        why = "the file is write-protected";
        return Outcome::Failed;
    }
    code = sqlite3_exec(raw, kSetup, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failed(code);
    if (!hasUsableTable(raw)) {
        why = "its table kv is not the store's (key TEXT PRIMARY KEY, value)";
        return Outcome::Damaged;
    }
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v3(raw, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    c.select.reset(select);
    if (code != SQLITE_OK) return failed(code);
    sqlite3_stmt* upsert = nullptr;
    code = sqlite3_prepare_v3(raw, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    c.upsert.reset(upsert);
    if (code != SQLITE_OK) return failed(code);
    out = std::move(c);
    return Outcome::Opened;
}

// Read-only, with the file's log when SQLite can use it; where it cannot (a
// folder without write permission, where the log's index cannot be made) as
// an unchanging file, which shows what its last checkpoint holds.
KvDatabase::Outcome KvDatabase::connectReadOnly(const std::string& path, Connection& out) {
    // The first pass opens the plain path, the second the immutable URI. Each continue destroys c,
    // which closes that handle before the next try.
    for (const bool immutable : {false, true}) {
        const std::string target = immutable ? fileUri(path) + "?immutable=1" : path;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        sqlite3* raw = nullptr;
        const int code = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
        Connection c;
        c.db.reset(raw);
        if (code != SQLITE_OK) continue;
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 2000);
        int checkCode = SQLITE_OK;
        std::string ignored;
        // No table is created on this path, so kv must already be there. The upsert is not
        // prepared either, which leaves that statement null.
        if (!passesQuickCheck(raw, checkCode, ignored) || !hasUsableTable(raw)) continue;
        sqlite3_stmt* select = nullptr;
        const int prepared = sqlite3_prepare_v3(raw, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
        c.select.reset(select);
        if (prepared != SQLITE_OK) continue;
        out = std::move(c);
        return Outcome::Opened;
    }
    return Outcome::Failed;
}

bool KvDatabase::open(const std::string& path) {
    close();
    failure_.clear();
    createParentFolders(path);
    std::string why;
    std::error_code ec;
    Outcome outcome = Outcome::Failed;
    if (fs::is_directory(path, ec)) {
        why = "the store's path is a folder";
    } else {
        outcome = connect(path, connection_, why);
    }
    // Damage is the one outcome that moves the file. If the move fails, outcome stays Damaged,
    // which skips the read-only try below and ends in memory.
    if (outcome == Outcome::Damaged && fs::is_regular_file(path, ec)) {
        const std::string aside = moveAside(path);
        if (!aside.empty()) {
            log("store", path + " is unusable (" + why + "); moved it to " + aside + " and started a fresh store");
            // connect() keeps a non-empty why, so the old reason has to go before the second
            // attempt.
            why.clear();
            outcome = connect(path, connection_, why);
        }
    }
    if (outcome == Outcome::Opened) return true;
    if (outcome == Outcome::Failed && fs::is_regular_file(path, ec) &&
        connectReadOnly(path, connection_) == Outcome::Opened) {
        readOnly_ = true;
        failure_ = "its file can only be read (" + why + ")";
        log("store", "cannot write " + path + " (" + why + "); its progress is read, this run's is kept in memory");
        return false;
    }
    log("store", "cannot use " + path + " (" + why + "); progress is kept in memory only");
    failure_ = why;
    why.clear();
    // An in-memory database takes the same setup: SQLite keeps its memory journal there instead of
    // WAL and reports no error. open() still returns false, as nothing will outlast the process.
    inMemory_ = connect(kMemory, connection_, why) == Outcome::Opened;
    if (!inMemory_) log("store", "cannot open an in-memory store either (" + why + ")");
    return false;
}

void KvDatabase::close() {
    // Statements go before the connection they belong to. failure_ is left alone, so openFailure()
    // still answers after a close until the next open().
    connection_.upsert.reset();
    connection_.select.reset();
    connection_.db.reset();
    inMemory_ = false;
    readOnly_ = false;
}

bool KvDatabase::isOpen() const { return connection_.db != nullptr; }

bool KvDatabase::isInMemory() const { return inMemory_; }

bool KvDatabase::isReadOnly() const { return readOnly_; }

std::optional<StoredValue> KvDatabase::read(const std::string& key) {
    sqlite3_stmt* s = connection_.select.get();
    if (s == nullptr) return std::nullopt;
    // SQLITE_STATIC makes SQLite use key's own bytes without a copy; they stay valid because the
    // bindings are cleared before returning.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<StoredValue> value;
    const int code = sqlite3_step(s);
    if (code == SQLITE_ROW) {
        switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER:
            value = StoredValue(std::int64_t{sqlite3_column_int64(s, 0)});
            break;
        case SQLITE_FLOAT:
            value = StoredValue(sqlite3_column_double(s, 0));
            break;
        case SQLITE_NULL:
            value = StoredValue();
            break;
        default: {
            // The pointer is fetched before the size, the order SQLite advises, and is null for a
            // zero-length blob. The bytes are copied here because the reset below invalidates
            // them.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
            value = StoredValue(bytes != nullptr ? std::string(bytes, size) : std::string());
        }
        }
    } else if (code != SQLITE_DONE) {
        logOnce("store", "read:" + key, "cannot read '" + key + "': " + sqlite3_errmsg(connection_.db.get()));
    }
    // A statement left on a row would keep its read transaction open.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return value;
}

bool KvDatabase::write(const std::string& key, const StoredValue& value) {
    error_.clear();
    if (readOnly_) {
        error_ = failure_;
        return false;
    }
    // Outside a transaction SQLite commits each statement by itself, so true from upsert() already
    // means committed.
    return upsert(key, value);
}

bool KvDatabase::writeAll(const std::vector<Entry>& entries) {
    error_.clear();
    if (readOnly_) {
        // Already told at the open; every try would only log the same again.
        error_ = failure_;
        return false;
    }
    // A single upsert is atomic by itself and needs no explicit transaction. An empty list goes on
    // to an empty BEGIN and COMMIT.
    if (entries.size() == 1) return upsert(entries.front().key, entries.front().value);
    // IMMEDIATE takes the write lock now, so a busy database is met before any entry is written
    // instead of halfway.
    if (!execute("BEGIN IMMEDIATE")) return false;
    for (const Entry& e : entries) {
        if (!upsert(e.key, e.value)) {
            const std::string why = error_;
            execute("ROLLBACK");
            error_ = why;
            return false;
        }
    }
    if (execute("COMMIT")) return true;
    const std::string why = error_;
    // A COMMIT refused as busy leaves the transaction open; without the rollback the next BEGIN
    // would fail.
    execute("ROLLBACK");
    error_ = why;
    return false;
}

bool KvDatabase::execute(const char* sql) {
    sqlite3* db = connection_.db.get();
    if (db == nullptr) return false;
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // The first error stays, so a ROLLBACK that fails afterwards does not hide why the write
    // failed.
    if (error_.empty()) error_ = sqlite3_errmsg(db);
    return false;
}

const std::string& KvDatabase::lastError() const { return error_; }

const std::string& KvDatabase::openFailure() const { return failure_; }

// Binds by the variant's type. In a table made by kSetup the value column declares no type, so
// SQLite stores integers, reals and text as bound and read() gets the same kind back.
bool KvDatabase::upsert(const std::string& key, const StoredValue& value) {
    sqlite3_stmt* s = connection_.upsert.get();
    if (s == nullptr) {
        if (error_.empty()) error_ = "no store is open";
        return false;
    }
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(s, 2, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(s, 2, *d);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_null(s, 2);
    }
    const int code = sqlite3_step(s);
    const bool ok = code == SQLITE_DONE;
    if (!ok) {
        error_ = sqlite3_errmsg(connection_.db.get());
        log("store", "cannot write '" + key + "': " + error_);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
}

} // namespace engine
