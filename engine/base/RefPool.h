#pragma once

#include <cstddef>

namespace engine {

// Keeps the memory of dropped engine objects by size and hands it to the next
// object of that size, so a scene that keeps making and dropping nodes and
// actions (a note and its show, every beat) settles with no heap traffic.
// Any thread, without a lock: each thread keeps the blocks it released for
// its own next objects, whichever thread made them, and hands them back to the
// heap when it ends. Under AddressSanitizer every block goes straight to the
// heap, so a use after release is still caught.
class RefPool {
public:
    static RefPool& getInstance();

    // False where every block goes straight to the heap (AddressSanitizer).
    static bool isPooling();

    void* allocate(std::size_t size);
    void deallocate(void* block) noexcept;
    // Sets blocks for objects of `size` aside on this thread until `count` are
    // spare, so a scene can take its busiest moment's memory before it starts;
    // nothing when not pooling or beyond the pooled sizes.
    void reserve(std::size_t size, std::size_t count);
    // Blocks this thread keeps for reuse, of all sizes (tests).
    std::size_t getFreeBlockCount() const;

    RefPool(const RefPool&) = delete;
    RefPool& operator=(const RefPool&) = delete;

private:
    RefPool() = default;
};

} // namespace engine
