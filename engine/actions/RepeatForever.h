#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Restarts its action whenever it ends, carrying the leftover time into the
// next round. A body of zero length runs once and stops, instead of looping
// without end within one frame.
class RepeatForever : public Action {
public:
    explicit RepeatForever(Action* action) : inner_(action) {}
    static RepeatForever* create(Action* action);

    void startWithTarget(Node* target) override;
    void step(float& dt) override;
    bool isDone() const override { return done_; }
    void stop() override;
    RepeatForever* clone() const override;
    float getDuration() const override;

private:
    RefPtr<Action> inner_;
    bool done_ = false;
};

} // namespace engine
