#pragma once

#include "engine/storage/StoredValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite file holding the table kv(key TEXT PRIMARY KEY, value), with the
// two statements the store needs prepared once. Each write is its own
// committed transaction, or one transaction for a list. Damaged files are
// moved aside, never deleted.
class KvDatabase {
public:
    KvDatabase();
    ~KvDatabase();
    KvDatabase(const KvDatabase&) = delete;
    KvDatabase& operator=(const KvDatabase&) = delete;

    // Closes the current file first. A damaged file (corrupt, not a
    // database, or a table kv of another layout) is renamed to
    // "<path>.corrupt-<UTC time>" and a fresh one made in its place. Any
    // other failure (a folder, no permission, a full disk) leaves the file
    // alone: a file that can still be read is opened read-only, so its
    // values are there but every write fails; otherwise the data lives in
    // memory only. Either way it returns false and openFailure() says why.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    bool isInMemory() const;
    bool isReadOnly() const;

    // None when the key is absent (or the read failed, which is logged).
    std::optional<StoredValue> read(const std::string& key);
    // True once the value is committed; else lastError() says why.
    bool write(const std::string& key, const StoredValue& value);
    struct Entry {
        std::string key;
        StoredValue value;
    };
    // All of them in one transaction: true once committed, else none is stored.
    bool writeAll(const std::vector<Entry>& entries);
    const std::string& lastError() const;
    // Why the last open fell back to memory; "" when it did not.
    const std::string& openFailure() const;

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct Connection {
        std::unique_ptr<sqlite3, CloseDb> db; // declared first so statements finalize before it closes
        std::unique_ptr<sqlite3_stmt, Finalize> select;
        std::unique_ptr<sqlite3_stmt, Finalize> upsert;
    };
    enum class Outcome { Opened, Damaged, Failed };

    static Outcome connect(const std::string& target, Connection& out, std::string& why);
    static Outcome connectReadOnly(const std::string& path, Connection& out);
    bool upsert(const std::string& key, const StoredValue& value);
    bool execute(const char* sql);

    Connection connection_;
    bool inMemory_ = false;
    bool readOnly_ = false;
    std::string error_;
    std::string failure_;
};

} // namespace engine
