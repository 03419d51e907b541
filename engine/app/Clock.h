#pragma once

#include <chrono>

namespace engine {

// Where the director reads time. The game uses the steady clock; tests and
// the headless driver use a manual one and step it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0; // seconds
};

class SteadyClock : public Clock {
public:
    double now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock : public Clock {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

} // namespace engine
