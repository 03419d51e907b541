/*
 * Recycles armatures through lists keyed by name: give() adds a detached one at the back of its
 * list, take() removes from the back, and prepare() fills the list ahead of need. When a list is
 * missing or empty, take() builds a new armature instead. Kept ones stay alive through the list's
 * reference until they are taken or resetInstance() deletes the pool.
 */
#include "engine/animation/ArmaturePool.h"

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"

#include <algorithm>

namespace engine {
namespace {

// More than a busy song ever has playing at once.
constexpr std::size_t kMaxKeptPerName = 32;

ArmaturePool*& instance() {
    static ArmaturePool* pool = nullptr;
    return pool;
}

} // namespace

ArmaturePool& ArmaturePool::getInstance() {
    if (!instance()) instance() = new ArmaturePool();
    return *instance();
}

void ArmaturePool::resetInstance() {
    delete instance();
    instance() = nullptr;
}

Armature* ArmaturePool::take(std::string_view name) {
    auto it = kept_.find(name);
    if (it == kept_.end() || it->second.empty()) return Armature::create(std::string(name));
    // Moving it out passes the list's reference to this local, which drops it on return. After
    // that only the release pool holds the armature, so a caller must retain it or add it to a
    // parent before the pool clears.
    RefPtr<Armature> armature = std::move(it->second.back());
    it->second.pop_back();
    // Handed out as a fresh one would be: owned by the release pool.
    armature->retain();
    armature->autorelease();
    return armature.get();
}

void ArmaturePool::prepare(std::string_view name, std::size_t count) {
    const std::string armatureName(name);
    // Checked before keptFor(), which would add an empty list for an unknown name.
    if (!ArmatureDataManager::getInstance().getArmatureData(armatureName)) return;
    std::vector<RefPtr<Armature>>& kept = keptFor(name);
    // Counts those already kept: with 3 kept, a count of 5 builds 2, and a count of 50 stops at
    // 32.
    while (kept.size() < std::min(count, kMaxKeptPerName)) {
        RefPtr<Armature> armature(Armature::create(armatureName));
        if (!armature) return;
        kept.push_back(std::move(armature));
    }
}

void ArmaturePool::give(Armature* armature) {
    if (!armature || armature->getParent()) return;
    std::vector<RefPtr<Armature>>& kept = keptFor(armature->getArmatureName());
    if (kept.size() < kMaxKeptPerName) kept.emplace_back(armature);
}

std::vector<RefPtr<Armature>>& ArmaturePool::keptFor(std::string_view name) {
    auto it = kept_.find(name);
    if (it != kept_.end()) return it->second;
    std::vector<RefPtr<Armature>>& kept = kept_[std::string(name)];
    // Room for the bound at once: giving back never grows the list.
    kept.reserve(kMaxKeptPerName);
    return kept;
}

std::size_t ArmaturePool::getKeptCount(const std::string& name) const {
    auto it = kept_.find(name);
    return it == kept_.end() ? 0 : it->second.size();
}

} // namespace engine
