#include "SimCommand.h"

#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sim {
namespace {

// The store this process made for itself when no --store was given; it holds
// nothing worth keeping, so it goes at exit.
std::string& temporaryStorePath() {
    static std::string path;
    return path;
}

void removeStoreFiles(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(path + suffix, ignored);
    }
}

void removeTemporaryStore() {
    std::string& path = temporaryStorePath();
    if (path.empty()) return;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    if (store.getPath() == path) store.close();
    removeStoreFiles(path);
    path.clear();
}

std::string newTemporaryStorePath() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = ".";
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string name = "tessavo-sim-" + std::to_string(getpid()) + "-" + std::to_string(tick) + ".sqlite";
    return (dir / name).string();
}

void openTemporaryStore() {
    // What the exit hook uses must exist before it is registered, so that the
    // hook runs before they are destroyed.
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    std::string& path = temporaryStorePath();
    static const bool hooked = std::atexit(removeTemporaryStore) == 0;
    (void)hooked;
    const std::string previous = path;
    path = newTemporaryStorePath();
    store.open(path);
    if (!previous.empty()) removeStoreFiles(previous);
}

} // namespace

std::string checkCommonOptions(const CommonOptions& options) {
    std::error_code ec;
    if (!options.resources.empty() && !std::filesystem::is_directory(options.resources, ec)) {
        return "--resources " + options.resources + " is not a folder";
    }
    return {};
}

void applyCommonOptions(const CommonOptions& options, bool openStore) {
    if (options.seed) engine::Random::getInstance().seed(*options.seed);
    if (!options.resources.empty()) {
        engine::FileUtils::getInstance().setResourceRoot(options.resources);
    }
    if (!openStore) return;
    if (!options.store.empty()) {
        engine::KeyValueStore::getInstance().open(options.store);
    } else {
        openTemporaryStore();
    }
}

} // namespace sim
