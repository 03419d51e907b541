#include "engine/animation/ArmaturePool.h"

#include "engine/animation/Armature.h"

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

Armature* ArmaturePool::take(const std::string& name) {
    auto it = kept_.find(name);
    if (it == kept_.end() || it->second.empty()) return Armature::create(name);
    RefPtr<Armature> armature = std::move(it->second.back());
    it->second.pop_back();
    // Handed out as a fresh one would be: owned by the release pool.
    armature->retain();
    armature->autorelease();
    return armature.get();
}

void ArmaturePool::give(Armature* armature) {
    if (!armature || armature->getParent()) return;
    std::vector<RefPtr<Armature>>& kept = kept_[armature->getArmatureName()];
    if (kept.size() < kMaxKeptPerName) kept.emplace_back(armature);
}

std::size_t ArmaturePool::getKeptCount(const std::string& name) const {
    auto it = kept_.find(name);
    return it == kept_.end() ? 0 : it->second.size();
}

} // namespace engine
