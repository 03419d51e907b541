#pragma once

#include "engine/storage/KvDatabase.h"

#include <functional>
#include <string>

namespace engine {

// The player's persistent key-value store, one SQLite file per installation.
// Reading a missing key gives the caller's default and writes nothing. Every
// set is committed to disk before it returns. A value stored with one type
// and read as another converts like StoredValue.h says ("42" reads as 42, 2.9
// as 2, 1 as true), or gives the default when it cannot (logged once per key).
// A damaged file is moved aside and replaced; see KvDatabase::open.
class KeyValueStore {
public:
    // Opens defaultPath() on first use, not here, so tests and tools can open
    // their own file first without touching the player's.
    static KeyValueStore& getInstance();
    // Closes and forgets the path, the observer and the hook; the next use opens the
    // default again, unless open() is called first.
    static void resetInstance();

    // Closes the current file, creates missing parent folders, then opens
    // `path`. False when only an in-memory store could be made.
    bool open(const std::string& path);
    // The next use reopens the same path.
    void close();
    // The file in use or last asked for; "" before the first use.
    const std::string& getPath() const;
    // True when no file could be used and progress will not survive the process.
    bool isInMemory() const;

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

    // $XDG_DATA_HOME/tessavo/progress.sqlite, else ~/.local/share/tessavo/progress.sqlite.
    static std::string defaultPath();

private:
    KeyValueStore() = default;
    KvDatabase& database() const;
    std::optional<StoredValue> read(const std::string& key) const;
    void write(const std::string& key, const StoredValue& value, const std::string& json);

    mutable KvDatabase database_;  // opened lazily by const readers
    mutable std::string path_;
    WriteObserver observer_;
    DurableWriteHook durableWriteHook_;
};

} // namespace engine
