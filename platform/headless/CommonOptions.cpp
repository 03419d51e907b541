#include "SimCommand.h"

#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <system_error>

namespace sim {
namespace {

// A run without --store keeps nothing worth keeping: SQLite's own in-memory
// database, so no file is made, synced or left behind, and each open starts
// empty.
constexpr const char* kScratchStore = ":memory:";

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
    engine::KeyValueStore::getInstance().open(options.store.empty() ? kScratchStore : options.store);
}

} // namespace sim
