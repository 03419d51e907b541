#pragma once

#include <new>
#include <utility>

namespace engine {

// The usual factory: allocate, `init(args...)`, hand to the release pool;
// none when allocation or initialisation fails.
template <typename T, typename... Args>
T* createInitialized(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
