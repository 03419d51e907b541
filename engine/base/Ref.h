#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by
// its creator; `autorelease` hands that reference to the current release pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference and deletes the object when none is left.
    void release();
    // Gives the creator's reference to the release pool, drained at frame end.
    Ref* autorelease();

    std::uint32_t getReferenceCount() const { return referenceCount_; }

    // Engine objects come and go by the hundred each second: their memory is
    // recycled through the RefPool.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

protected:
    Ref() = default;
    virtual ~Ref();

private:
    std::uint32_t referenceCount_ = 1;
};

} // namespace engine
