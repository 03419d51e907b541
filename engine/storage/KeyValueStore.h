#pragma once

#include "engine/storage/KvDatabase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The player's persistent key-value store, one SQLite file per installation.
// Reading a missing key gives the caller's default and writes nothing. Every
// set is committed to disk before it returns. A value stored with one type
// and read as another converts like StoredValue.h says ("42" reads as 42, 2.9
// as 2, 1 as true), or gives the default when it cannot (logged once per key).
// A damaged file is moved aside and replaced; see KvDatabase::open. When
// progress cannot be written (no usable file, a file that can only be read,
// a failed write), the values are kept in memory so the game plays on with
// them, every later write retries them, and the player is told once (see
// setProblemObserver). A file that can only be read still gives its values.
class KeyValueStore {
public:
    // Opens defaultPath() on first use, not here, so tests and tools can open
    // their own file first without touching the player's.
    static KeyValueStore& getInstance();
    // Closes and forgets the path, the observer and the hook; the next use opens the
    // default again, unless open() is called first.
    static void resetInstance();

    // Closes the current file, creates missing parent folders, then opens
    // `path`. False when progress cannot be saved to it: the file could only
    // be opened read-only, or only an in-memory store could be made.
    bool open(const std::string& path);
    // The next use reopens the same path.
    void close();
    // The file in use or last asked for; "" before the first use.
    const std::string& getPath() const;
    // True when no file could be used and progress will not survive the process.
    bool isInMemory() const;
    // True when the file can be read but not written: its values are read,
    // and this run's writes are kept in memory and never reach it.
    bool isReadOnly() const;

    bool hasKey(const std::string& key) const;
    int getIntegerForKey(const std::string& key, int defaultValue) const;
    float getFloatForKey(const std::string& key, float defaultValue) const;
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    // Each overwrites whatever the key held, of any type.
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Called after every successful write with the key and the value as JSON
    // text (42, 12.5, true, "text"; a non-finite float as null). Replaces the
    // previous observer; an empty one removes it.
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueJson)>;
    void setWriteObserver(WriteObserver observer);

    // Called after every committed write, for platforms whose files last only
    // once copied elsewhere (the browser's IndexedDB). Replaces the previous
    // hook; an empty one removes it.
    using DurableWriteHook = std::function<void()>;
    void setDurableWriteHook(DurableWriteHook hook);

    // Sets between beginBatch() and the matching commitBatch() are stored in
    // one transaction: all of them or none, even if the process dies halfway.
    // Reads in between already see them. Batches nest; the outermost commits.
    void beginBatch();
    void commitBatch();
    // Begins a batch and commits it when it goes out of scope.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store) : store_(store) { store_.beginBatch(); }
        ~Batch() { store_.commitBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };

    // True while some set is held only in memory.
    bool hasUnsavedValues() const;
    // Called once per process with "progress cannot be saved: <reason>" the
    // first time a file cannot be used or a write fails (also logged). An
    // observer set after that moment is called at once.
    using ProblemObserver = std::function<void(const std::string& notice)>;
    void setProblemObserver(ProblemObserver observer);

    // $XDG_DATA_HOME/tessavo/progress.sqlite, else ~/.local/share/tessavo/progress.sqlite.
    static std::string defaultPath();

private:
    KeyValueStore() = default;
    struct Set {
        std::string key;
        StoredValue value;
        std::string json;
    };
    KvDatabase& database() const;
    std::optional<StoredValue> read(const std::string& key) const;
    void write(const std::string& key, const StoredValue& value, const std::string& json);
    void store(std::vector<Set> sets);
    void keepUnsaved(const std::vector<Set>& sets);
    void reportProblem(const std::string& why) const;

    mutable KvDatabase database_; // opened lazily by const readers
    mutable std::string path_;
    WriteObserver observer_;
    DurableWriteHook durableWriteHook_;
    int batchDepth_ = 0;
    std::vector<Set> batch_;                    // sets of the open batch, in order
    std::vector<Set> unsaved_;                  // failed writes, one per key, retried with the next write
    std::map<std::string, StoredValue> memory_; // what reads see before the file: batch_ and unsaved_
    mutable std::string problem_;               // the first reason progress could not be saved
    mutable bool problemDelivered_ = false;
    ProblemObserver problemObserver_;
};

} // namespace engine
