#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

// Calls a function once. The second form hands the function the time left
// over in the frame when it was called, so that an action it starts can begin
// with that time already elapsed (Node::runAction), as the next child of a
// sequence does.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    static CallFunc* create(std::function<void(float leftover)> function);
    CallFunc* clone() const override;
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    explicit CallFunc(std::function<void(float)> function) : withLeftover_(std::move(function)) {}

protected:
    void execute() override;

private:
    std::function<void()> function_;
    std::function<void(float)> withLeftover_;
};

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;

protected:
    void execute() override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;

protected:
    void execute() override;
};

// Removes the target from its parent (with clean-up by default). The target
// stays alive until this action has returned.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

protected:
    void execute() override;

private:
    bool cleanup_;
};

} // namespace engine
