/*
 * Holds references to its children and a parallel list of flags, so each child can end at its own
 * time while the others go on.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/RefPtr.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

// Runs its actions together; it ends when the longest one ends.
class Spawn : public Action {
public:
    explicit Spawn(std::span<Action* const> actions);
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    void step(float& dt) override;
    bool isDone() const override;
    void stop() override;
    Spawn* clone() const override;
    float getDuration() const override;

private:
    std::vector<RefPtr<Action>, PoolAllocator<RefPtr<Action>>> actions_;
    // Same length and order as actions_; set once a child has been stopped, and cleared for all of
    // them on every start.
    std::vector<bool, PoolAllocator<bool>> finished_;
};

} // namespace engine
