#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// Keeps the memory of dropped engine objects by size and hands it to the next
// object of that size, so a scene that keeps making and dropping nodes and
// actions (a note and its show, every beat) settles with no heap traffic.
// Any thread. Under AddressSanitizer every block goes straight to the heap,
// so a use after release is still caught.
class RefPool {
public:
    static RefPool& getInstance();

    void* allocate(std::size_t size);
    void deallocate(void* block) noexcept;
    // Sets blocks for objects of `size` aside until `count` are spare, so a
    // scene can take its busiest moment's memory before it starts; nothing
    // under AddressSanitizer or beyond the pooled sizes.
    void reserve(std::size_t size, std::size_t count);
    // Blocks kept for reuse, of all sizes (tests).
    std::size_t getFreeBlockCount() const;

    RefPool(const RefPool&) = delete;
    RefPool& operator=(const RefPool&) = delete;

private:
    RefPool() = default;

    mutable std::mutex mutex_;
    std::vector<std::vector<void*>> free_; // by size class
};

} // namespace engine
