/*
 * Holds one reference for as long as the pointer is set; copies add a reference and moves pass it
 * on.
 */
#pragma once

#include <utility>

namespace engine {

// Owning smart pointer over an intrusively counted object: retains on
// acquisition, releases on destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds its own reference: a new object wrapped here counts 2, so the creator's must still be
    // released or autoreleased.
    RefPtr(T* object) : object_(object) { // NOLINT: implicit by design
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    // `other` arrives as a copy or a move and leaves with the old object, releasing it;
    // self-assignment is harmless.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        // Cleared before the release, so a destructor that reaches back here finds null.
        if (object_) std::exchange(object_, nullptr)->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

} // namespace engine
