#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Actions are stepped by elapsed time
// and hand back what they did not use, so a sequence can pass the leftover to
// its next child and a long frame never loses or reorders a callback.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Advances by up to `dt` seconds and subtracts the time used from `dt`.
    // When the action reaches its end it snaps to its exact end value.
    virtual void step(float& dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action leaves its target (done or stopped).
    virtual void stop();
    // A fresh, unstarted copy with the same settings.
    virtual Action* clone() const = 0;
    // Total length in seconds; infinite for endless actions.
    virtual float getDuration() const = 0;

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action of known length that maps time to progress in [0, 1].
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float& dt) override;
    bool isDone() const override { return started_ && elapsed_ >= duration_; }
    float getDuration() const override { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit ActionInterval(float duration);
    // Applies progress t in [0, 1] to the target.
    virtual void update(float t) = 0;

private:
    float duration_;
    // In double: summed in float, 45 frames of 1/60 s fall short of 0.75 s
    // and a wait of whole frames takes one frame more.
    double elapsed_ = 0.0;
    bool started_ = false;
};

// An action that happens at once and uses no time.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float& dt) override;
    bool isDone() const override { return done_; }
    float getDuration() const override { return 0.0f; }

protected:
    ActionInstant() = default;
    virtual void execute() = 0;
    // The time left over in the frame when it happened; valid in execute().
    float getLeftover() const { return leftover_; }

private:
    bool done_ = false;
    float leftover_ = 0.0f;
};

// Shared create() for actions: construct, autorelease.
template <typename T, typename... Args>
T* makeAction(Args&&... args) {
    auto* action = new T(static_cast<Args&&>(args)...);
    action->autorelease();
    return action;
}

} // namespace engine
