/*
 * Times single reads and writes of the shared KeyValueStore on a database file of its own. Each
 * benchmark opens a store already holding 25 level scores, then repeats one operation: reading a
 * stored key, reading a key that was never written, or overwriting the scores in turn. The scratch
 * object has to live through the loop, because its destructor resets the store and removes the
 * folder.
 */
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder of the system temp dir, removed afterwards.
class ScratchStore {
public:
    ScratchStore()
        : dir_(fs::temp_directory_path() /
               ("tessavo-kv-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        engine::KeyValueStore::resetInstance();
        store().open((dir_ / "progress.sqlite").string());
        for (int level = 1; level <= 25; ++level) {
            store().setIntegerForKey(key(level), level * 100);
        }
    }
    ~ScratchStore() {
        // The store is reset before its folder is deleted, so the instance is not left in use over
        // a removed file.
        engine::KeyValueStore::resetInstance();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    static std::string key(int level) { return "__max__score__level__" + std::to_string(level) + "__key__"; }

private:
    fs::path dir_;
};

void BM_KeyValueStoreReadPresent(benchmark::State& state) {
    ScratchStore scratch;
    int level = 0;
    for (auto _ : state) {
        // Cycles through the 25 filled keys: counter 0 reads level 1, 24 reads level 25, and 25 is
        // back at level 1.
        benchmark::DoNotOptimize(ScratchStore::store().getIntegerForKey(ScratchStore::key(level % 25 + 1), 0));
        ++level;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreReadPresent);

void BM_KeyValueStoreReadMissing(benchmark::State& state) {
    ScratchStore scratch;
    const std::string key = "__never__written__key__";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScratchStore::store().getBoolForKey(key, true));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreReadMissing);

// Each write is committed and synced, so this measures the disk under the
// temp dir as much as the store.
void BM_KeyValueStoreWrite(benchmark::State& state) {
    ScratchStore scratch;
    int value = 0;
    for (auto _ : state) {
        // The counter is also the value, so a key gets a new number each time round: level 1 is
        // given 0, then 25, then 50.
        ScratchStore::store().setIntegerForKey(ScratchStore::key(value % 25 + 1), value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreWrite)->UseRealTime();

} // namespace
