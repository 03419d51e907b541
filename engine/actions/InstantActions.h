#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

protected:
    void execute() override;

private:
    std::function<void()> function_;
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
