#include "scenes/CountUp.h"

CountUp::CountUp(int from, int to, float duration)
    : from_(from),
      to_(to),
      rate_(duration > 0.0f ? static_cast<double>(static_cast<float>(to - from) / duration) : 0.0),
      instant_(duration <= 0.0f),
      running_(from) {}

void CountUp::start(double now) {
    running_ = from_;
    last_ = now;
    done_ = false;
}

bool CountUp::advance(double now) {
    if (done_) return true;
    running_ += rate_ * (now - last_);
    last_ = now;
    // Reaching the target exactly also stops: the label would show it anyway,
    // and a target equal to the start (a count of 0) would otherwise never end.
    if (instant_ || running_ >= static_cast<double>(to_)) done_ = true;
    return done_;
}

int CountUp::value() const { return done_ ? to_ : static_cast<int>(running_); }
