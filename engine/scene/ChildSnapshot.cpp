/*
 * Copies a child list into pooled storage and holds a reference to each child until the walk ends,
 * so hooks can drop siblings without leaving dangling pointers. Vectors return to the pool emptied
 * but with their capacity, which later walks reuse.
 */
#include "engine/scene/ChildSnapshot.h"

#include "engine/scene/Node.h"

namespace engine {

ChildSnapshot::ChildSnapshot(const RefVector<Node*>& children) : nodes_(Spares::getInstance().take()) {
    nodes_->assign(children.begin(), children.end());
    for (Node* node : *nodes_) node->retain();
}

ChildSnapshot::~ChildSnapshot() {
    // Released only now: a hook may have dropped the parent's reference.
    for (Node* node : *nodes_) node->release();
    nodes_->clear();
    Spares::getInstance().give(nodes_);
}

ChildSnapshot::Spares& ChildSnapshot::Spares::getInstance() {
    static Spares spares;
    return spares;
}

std::vector<Node*>* ChildSnapshot::Spares::take() {
    // Grows only when walks nest deeper than before.
    if (free_.empty()) {
        owned_.push_back(std::make_unique<std::vector<Node*>>());
        return owned_.back().get();
    }
    std::vector<Node*>* nodes = free_.back();
    free_.pop_back();
    return nodes;
}

void ChildSnapshot::Spares::give(std::vector<Node*>* nodes) { free_.push_back(nodes); }

} // namespace engine
