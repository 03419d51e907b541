/*
 * Reads and writes typed values in a database that opens on first use, with memory_ laid over it
 * for values that are not in the file yet. A set goes through write, which either adds it to the
 * open batch or passes it to store; commitBatch passes a whole batch to store at once. A failed
 * store keeps its values in unsaved_ and memory_, and the next store writes them again together
 * with its own. Observers hear of values after the database has accepted them. The first problem
 * is remembered, so an observer set later can still be told.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/base/CharConv.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

// For a key that is present but whose value does not convert.
template <typename T>
T orDefault(const std::optional<T>& converted, const std::string& key, const char* typeName, const T& defaultValue) {
    // Callers return early for a missing key, so the log line is about a value of the wrong kind.
    // It is tied to the key alone, so asking for the same key as another type logs nothing more.
    if (converted) return *converted;
    logOnce("store", "type:" + key, "key '" + key + "' does not hold " + typeName + "; reading the default");
    return defaultValue;
}

std::string floatJson(float value) {
    // JSON has no notation for infinity or NaN. This affects the observer's text, not the value
    // that is stored.
    if (!std::isfinite(value)) return "null";
    std::array<char, 32> text{};
    auto [end, ec] = toChars(text.data(), text.data() + text.size(), value);
    // The characters carry no terminator, so the string is built from the range up to end.
    return ec == std::errc() ? std::string(text.data(), end) : std::string("null");
}

std::string stringJson(const std::string& value) {
    // By default dump throws on text that is not valid UTF-8; the replace handler puts U+FFFD
    // there, so a set does not fail on account of its observer text.
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::resetInstance() {
    KeyValueStore& store = getInstance();
    // Values still waiting in a batch or in unsaved_ are dropped, not written. Clearing the
    // problem lets the next one be reported again.
    store.database_.close();
    store.path_.clear();
    store.observer_ = nullptr;
    store.durableWriteHook_ = nullptr;
    store.batchDepth_ = 0;
    store.batch_.clear();
    store.unsaved_.clear();
    store.memory_.clear();
    store.problem_.clear();
    store.problemDelivered_ = false;
    store.problemObserver_ = nullptr;
}

bool KeyValueStore::open(const std::string& path) {
    // Stored even when opening fails, so getPath names the file last asked for and a later use
    // tries the same one.
    path_ = path;
    const bool opened = database_.open(path);
    if (!opened) reportProblem(database_.openFailure());
    return opened;
}

void KeyValueStore::close() { database_.close(); }

const std::string& KeyValueStore::getPath() const { return path_; }

bool KeyValueStore::isInMemory() const { return database().isInMemory(); }

bool KeyValueStore::isReadOnly() const { return database().isReadOnly(); }

// Gives the database, opening it first if needed; since this can happen inside a const read, the
// members it changes are mutable. A failed open is reported, and the database is returned all the
// same.
KvDatabase& KeyValueStore::database() const {
    if (!database_.isOpen()) {
        if (path_.empty()) path_ = defaultPath();
        if (!database_.open(path_)) reportProblem(database_.openFailure());
    }
    return database_;
}

std::optional<StoredValue> KeyValueStore::read(const std::string& key) const {
    // Values of an open batch and of failed writes are newer than the file, so they must be found
    // first.
    if (auto held = memory_.find(key); held != memory_.end()) return held->second;
    return database().read(key);
}

void KeyValueStore::write(const std::string& key, const StoredValue& value, const std::string& json) {
    if (batchDepth_ > 0) {
        // The batch keeps repeated sets of one key in order, while memory_ holds just the latest
        // for reads.
        batch_.push_back({key, value, json});
        memory_[key] = value;
        return;
    }
    store({{key, value, json}});
}

void KeyValueStore::store(std::vector<Set> sets) {
    // Earlier failed writes go first so the new values win.
    std::vector<Set> all = unsaved_;
    all.insert(all.end(), sets.begin(), sets.end());
    std::vector<KvDatabase::Entry> entries;
    entries.reserve(all.size());
    for (const Set& s : all) entries.push_back({s.key, s.value});
    if (!database().writeAll(entries)) {
        // Just the new sets are added; the earlier ones are still in unsaved_, which is cleared on
        // success alone.
        keepUnsaved(sets);
        reportProblem(database_.lastError());
        return;
    }
    unsaved_.clear();
    // Everything can go because store runs with no batch open, so memory_ holds nothing but failed
    // writes that are now in the file. Clearing before the observer runs means its reads reach the
    // file.
    memory_.clear();
    if (observer_) {
        // Retried sets are announced here for the first time, as their failed attempt told the
        // observer nothing.
        for (const Set& s : all) observer_(s.key, s.json);
    }
    if (durableWriteHook_) durableWriteHook_();
}

void KeyValueStore::keepUnsaved(const std::vector<Set>& sets) {
    for (const Set& s : sets) {
        // The older set of the key is removed and the new one goes to the end: a=1, b=2 followed
        // by a=3 leaves b=2, a=3.
        std::erase_if(unsaved_, [&](const Set& u) { return u.key == s.key; });
        unsaved_.push_back(s);
        memory_[s.key] = s.value;
    }
}

void KeyValueStore::beginBatch() { ++batchDepth_; }

void KeyValueStore::commitBatch() {
    // A commit without a begin is ignored. With two batches nested, the first commit lowers the
    // depth to 1 and returns; the second reaches 0 and stores.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Set> sets = std::move(batch_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly for the next
    // batch.
    batch_.clear();
    if (!sets.empty()) store(std::move(sets));
}

bool KeyValueStore::hasUnsavedValues() const { return !unsaved_.empty(); }

void KeyValueStore::setProblemObserver(ProblemObserver observer) {
    problemObserver_ = std::move(observer);
    if (!problem_.empty() && !problemDelivered_ && problemObserver_) {
        // Set before the call, so an observer that installs another one from inside does not cause
        // a second delivery.
        problemDelivered_ = true;
        problemObserver_(problem_);
    }
}

void KeyValueStore::reportProblem(const std::string& why) const {
    // The first reason stands; later failures are neither logged nor delivered, which keeps a
    // store that fails on each write from repeating the notice.
    if (!problem_.empty()) return;
    problem_ = "progress cannot be saved: " + (why.empty() ? std::string("unknown error") : why);
    log("store", problem_);
    if (problemObserver_) {
        problemDelivered_ = true;
        problemObserver_(problem_);
    }
}

// Also true for values held in memory alone, such as those of an open batch.
bool KeyValueStore::hasKey(const std::string& key) const { return read(key).has_value(); }

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto value = read(key);
    if (!value) return defaultValue;
    return orDefault(storedAsInteger(*value), key, "an integer", defaultValue);
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const auto value = read(key);
    if (!value) return defaultValue;
    return orDefault(storedAsFloat(*value), key, "a number", defaultValue);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto value = read(key);
    if (!value) return defaultValue;
    return orDefault(storedAsBool(*value), key, "a truth value", defaultValue);
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const auto value = read(key);
    if (!value) return defaultValue;
    return orDefault(storedAsString(*value), key, "text", defaultValue);
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    write(key, StoredValue(std::int64_t{value}), std::to_string(value));
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    write(key, StoredValue(static_cast<double>(value)), floatJson(value));
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    // The database holds 1 or 0, while the observer is given true or false, so the two forms
    // differ on purpose.
    write(key, StoredValue(std::int64_t{value ? 1 : 0}), value ? "true" : "false");
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    write(key, StoredValue(value), stringJson(value));
}

void KeyValueStore::setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

void KeyValueStore::setDurableWriteHook(DurableWriteHook hook) { durableWriteHook_ = std::move(hook); }

std::string KeyValueStore::defaultPath() {
    namespace fs = std::filesystem;
    const fs::path file = fs::path("tessavo") / "progress.sqlite";
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    if (const fs::path xdg = envOrEmpty("XDG_DATA_HOME"); xdg.is_absolute()) {
        return (xdg / file).string();
    }
    if (const fs::path home = envOrEmpty("HOME"); !home.empty()) {
        return (home / ".local" / "share" / file).string();
    }
    std::error_code ec;
    // The error code form does not throw; if no temp folder is found, the file goes under the
    // current directory.
    const fs::path temp = fs::temp_directory_path(ec);
    logOnce("store", "no-home", "neither XDG_DATA_HOME nor HOME is set; keeping progress in the temp folder");
    return ((ec ? fs::path(".") : temp) / file).string();
}

} // namespace engine
