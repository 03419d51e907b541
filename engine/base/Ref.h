#pragma once

#include <cstdint>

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

protected:
    Ref() = default;
    virtual ~Ref();

private:
    std::uint32_t referenceCount_ = 1;
};

} // namespace engine
