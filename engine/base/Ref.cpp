/*
 * Counts references in the object itself and routes its memory through the RefPool. The count is a
 * plain integer, so one object's retains and releases must not overlap across threads.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void* Ref::operator new(std::size_t size) { return RefPool::getInstance().allocate(size); }

void* Ref::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The pool reports exhaustion by throwing; here it becomes null, which createInitialized tests
    // for.
    try {
        return RefPool::getInstance().allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Ref::operator delete(void* block) noexcept { RefPool::getInstance().deallocate(block); }

void Ref::operator delete(void* block, const std::nothrow_t&) noexcept { RefPool::getInstance().deallocate(block); }

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    // No retain here: the pool takes over the reference the caller held.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace engine
