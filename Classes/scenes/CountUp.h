#pragma once

// A figure that climbs from `from` to `to` at a steady rate on a clock the
// caller reads and hands in, as the results screen counts its labels.
class CountUp {
public:
    // A duration of 0 or less reaches the target at the first step.
    CountUp(int from, int to, float duration);

    // Starts counting from `from` at `now` (seconds).
    void start(double now);
    // Adds rate × (now − the previous step); true once the target is reached,
    // after which the value stays at the target.
    bool advance(double now);
    // The running value truncated toward zero, or the target once reached.
    int value() const;
    bool isDone() const { return done_; }

private:
    int from_;
    int to_;
    double rate_;  // per second; 0 when the duration is not positive
    bool instant_; // the duration was not positive
    double running_;
    double last_ = 0.0;
    bool done_ = false;
};
