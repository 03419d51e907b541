#pragma once

#include "engine/storage/StoredValue.h"

#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite file holding the table kv(key TEXT PRIMARY KEY, value), with the
// two statements the store needs prepared once. Each write is its own
// committed transaction. Damaged files are moved aside, never deleted.
class KvDatabase {
public:
    KvDatabase();
    ~KvDatabase();
    KvDatabase(const KvDatabase&) = delete;
    KvDatabase& operator=(const KvDatabase&) = delete;

    // Closes the current file first. A corrupt or unreadable file is renamed
    // to "<path>.corrupt-<UTC time>" and a fresh one made in its place; when
    // no file can be used at all the data lives in memory only. Returns false
    // in that last case.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    bool isInMemory() const;

    // None when the key is absent (or the read failed, which is logged).
    std::optional<StoredValue> read(const std::string& key);
    // True once the value is committed.
    bool write(const std::string& key, const StoredValue& value);

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct Connection {
        std::unique_ptr<sqlite3, CloseDb> db;  // declared first so statements finalize before it closes
        std::unique_ptr<sqlite3_stmt, Finalize> select;
        std::unique_ptr<sqlite3_stmt, Finalize> upsert;
    };
    enum class Outcome { Opened, Damaged, Failed };

    static Outcome connect(const std::string& target, Connection& out, std::string& why);

    Connection connection_;
    bool inMemory_ = false;
};

} // namespace engine
