#include "engine/base/RefPool.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TESSAVO_REF_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSAVO_REF_POOL_OFF 1
#endif
#endif

namespace engine {
namespace {

// Each block starts with its size class, so a release needs no size; the
// header keeps the object at the heap's own alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestPooled = 2048;
constexpr std::size_t kUnpooled = 0;
// Beyond this many spare blocks of one size, releases go back to the heap.
constexpr std::size_t kMaxSpare = 4096;

[[maybe_unused]] std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }

} // namespace

RefPool& RefPool::getInstance() {
    // Never destroyed: objects may be released while statics are torn down.
    static RefPool* pool = new RefPool();
    return *pool;
}

void* RefPool::allocate(std::size_t size) {
#ifdef TESSAVO_REF_POOL_OFF
    const std::size_t cls = kUnpooled;
#else
    const std::size_t cls = size <= kLargestPooled ? sizeClass(size) : kUnpooled;
#endif
    void* raw = nullptr;
    if (cls != kUnpooled) {
        std::lock_guard lock(mutex_);
        if (cls < free_.size() && !free_[cls].empty()) {
            raw = free_[cls].back();
            free_[cls].pop_back();
        }
    }
    if (!raw) raw = ::operator new(kHeader + (cls != kUnpooled ? cls * kGranule : size));
    *static_cast<std::size_t*>(raw) = cls;
    return static_cast<unsigned char*>(raw) + kHeader;
}

void RefPool::deallocate(void* block) noexcept {
    if (!block) return;
    void* raw = static_cast<unsigned char*>(block) - kHeader;
    const std::size_t cls = *static_cast<std::size_t*>(raw);
    if (cls != kUnpooled) {
        std::lock_guard lock(mutex_);
        try {
            if (free_.size() <= cls) free_.resize(cls + 1);
            if (free_[cls].size() < kMaxSpare) {
                free_[cls].push_back(raw);
                return;
            }
        } catch (const std::bad_alloc&) {
            // No room to keep it: it goes back to the heap below.
        }
    }
    ::operator delete(raw);
}

void RefPool::reserve([[maybe_unused]] std::size_t size, [[maybe_unused]] std::size_t count) {
#ifndef TESSAVO_REF_POOL_OFF
    if (size > kLargestPooled) return;
    const std::size_t cls = sizeClass(size);
    std::lock_guard lock(mutex_);
    if (free_.size() <= cls) free_.resize(cls + 1);
    std::vector<void*>& spare = free_[cls];
    const std::size_t wanted = std::min(count, kMaxSpare);
    spare.reserve(wanted);
    while (spare.size() < wanted) spare.push_back(::operator new(kHeader + cls * kGranule));
#endif
}

std::size_t RefPool::getFreeBlockCount() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& blocks : free_) count += blocks.size();
    return count;
}

} // namespace engine
