#include "engine/base/InternedName.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};

struct NameTable {
    std::mutex mutex;
    std::unordered_set<std::string, NameHash, std::equal_to<>> names; // nodes never move
};

NameTable& nameTable() {
    // Never destroyed: names are held by objects torn down after statics.
    static NameTable* table = new NameTable();
    return *table;
}

} // namespace

const std::string& internName(std::string_view name) {
    NameTable& table = nameTable();
    std::lock_guard lock(table.mutex);
    if (auto found = table.names.find(name); found != table.names.end()) return *found;
    return *table.names.emplace(name).first;
}

} // namespace engine
