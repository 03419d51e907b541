/*
 * Holds references to its children and a cursor that lets one of them be active at a time.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/RefPtr.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace engine {

// Runs its actions one after another; a child's leftover time goes to the next.
class Sequence : public Action {
public:
    explicit Sequence(std::span<Action* const> actions);
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    void step(float& dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    void stop() override;
    Sequence* clone() const override;
    float getDuration() const override;

private:
    std::vector<RefPtr<Action>, PoolAllocator<RefPtr<Action>>> actions_;
    // Equals actions_.size() once everything has run, so an empty sequence counts as done from the
    // beginning.
    std::size_t current_ = 0;
    // True between the start and the stop of the current child.
    bool currentStarted_ = false;
};

} // namespace engine
