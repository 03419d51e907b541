#pragma once

#include "engine/base/RefPool.h"

#include <cstddef>

namespace engine {

// A standard allocator over the RefPool: the lists inside engine objects (an
// action's children, a node's children, a target's actions) come and go with
// their objects every beat, and so settle into reused blocks the same way.
template <typename T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {} // NOLINT(google-explicit-constructor): rebinding

    T* allocate(std::size_t n) { return static_cast<T*>(RefPool::getInstance().allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { RefPool::getInstance().deallocate(block); }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace engine
