#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    // The two lists trade places and keep their room, so a frame's drain
    // allocates nothing once they have grown to a busy frame's size.
    std::vector<Ref*> draining;
    draining.swap(spare_);
    while (!objects_.empty()) {
        draining.swap(objects_);
        for (Ref* object : draining) {
            object->release();
        }
        draining.clear();
    }
    spare_.swap(draining);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
