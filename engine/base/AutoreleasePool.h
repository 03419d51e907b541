#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the creators' references of freshly made objects until the end of the
// frame, so a factory can return an object nobody has retained yet.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled reference. Objects released while draining may
    // autorelease new ones; those are drained too before this returns.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
    std::vector<Ref*> spare_; // emptied, kept for its room
};

} // namespace engine
