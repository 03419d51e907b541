#pragma once

#include "engine/base/RefVector.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Node;

// A retained copy of a node's children, for a walk whose hooks may add or
// remove siblings. Walks nest as deep as the tree; their storage is reused
// from walk to walk, so a warm walk allocates nothing. Main thread only.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const RefVector<Node*>& children);
    ~ChildSnapshot();
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    std::vector<Node*>::const_iterator begin() const { return nodes_->begin(); }
    std::vector<Node*>::const_iterator end() const { return nodes_->end(); }

private:
    // Spare storage for the copies, handed out and taken back in stack order.
    class Spares {
    public:
        static Spares& getInstance();
        std::vector<Node*>* take();
        void give(std::vector<Node*>* nodes);

    private:
        std::vector<std::unique_ptr<std::vector<Node*>>> owned_;
        std::vector<std::vector<Node*>*> free_;
    };

    std::vector<Node*>* nodes_;
};

} // namespace engine
