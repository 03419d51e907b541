/*
 * Times FileUtils lookups by bare file name, once for a name that is there and once for one that
 * is not. Both benchmarks first build a temporary folder tree and point the shared FileUtils
 * instance at it. The tree object must outlive the timed loop, since its destructor resets that
 * instance and deletes the folders.
 */
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Ten search folders like the game's, the wanted file in the last one.
class ScratchTree {
public:
    ScratchTree()
        : root_(
              fs::temp_directory_path() /
              ("tessavo-files-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        engine::FileUtils::resetInstance();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(root_.string());
        for (int i = 0; i < 10; ++i) {
            fs::create_directories(root_ / ("res" + std::to_string(i)));
            files.addSearchPath("res" + std::to_string(i));
        }
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before any lookup runs.
        std::ofstream(root_ / "res9" / "1.mp3") << "x";
    }
    ~ScratchTree() {
        engine::FileUtils::resetInstance();
        // With an error code, a failed removal is dropped instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

private:
    fs::path root_;
};

void BM_FileUtilsLookupFound(benchmark::State& state) {
    ScratchTree tree;
    const std::string name = "1.mp3";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FileUtils::getInstance().fullPathForFilename(name));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileUtilsLookupFound);

void BM_FileUtilsLookupMissing(benchmark::State& state) {
    ScratchTree tree;
    const std::string name = "missing.mp3";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FileUtils::getInstance().fullPathForFilename(name));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileUtilsLookupMissing);

} // namespace
