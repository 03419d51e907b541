#pragma once

#include "engine/base/RefPtr.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Armature;

// Armatures that finished their movement and left the scene, kept by name for
// the next one asked for: a short effect played on every hit is then built
// once, not once per hit. Main thread only.
class ArmaturePool {
public:
    static ArmaturePool& getInstance();
    // Drops every kept armature (tests, shutdown).
    static void resetInstance();

    // A kept armature of that name, or a new one; none when it cannot be made.
    // Either way it has no parent and plays nothing until told.
    Armature* take(std::string_view name);
    // Builds armatures of that name until `count` are kept, so that a song's
    // busiest moment finds them ready; none when no armature data has the name.
    void prepare(std::string_view name, std::size_t count);
    // Keeps an armature that has left its parent; one still in a tree, or
    // beyond the pool's bound, is not kept.
    void give(Armature* armature);
    std::size_t getKeptCount(const std::string& name) const;

private:
    ArmaturePool() = default;
    std::vector<RefPtr<Armature>>& keptFor(std::string_view name);

    std::map<std::string, std::vector<RefPtr<Armature>>, std::less<>> kept_;
};

} // namespace engine
