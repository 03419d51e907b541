/*
 * Checks when the next frame is due, first through single calls in a table and then through a
 * simulated run of forty frames. Times are plain numbers in seconds, so nothing sleeps or reads a
 * clock. Both approaches pin the same rule: a late frame keeps the old cadence until it falls the
 * catch-up limit behind, and then the cadence restarts from now.
 */
#include "platform/desktop/FrameSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double kInterval = 1.0 / 60.0;

struct Case {
    const char* what;
    double due;
    double now;
    double expected;
};

TEST(FrameSchedule, FramesKeepTheirCadenceAfterALateOneAndRestartOnlyAfterAStall) {
    // Lateness counts from the next due time, not from the last one: with 1.0 due, the restart
    // comes once now passes 1.0 + kInterval + limit. The two rows around it stand a microsecond to
    // either side.
    const double limit = desktop::kCatchUpIntervals * kInterval;
    const Case cases[] = {
        {"on time: one interval later", 1.0, 1.001, 1.0 + kInterval},
        {"overran by 3 ms: the next frame is due at once, on the old cadence", 1.0, 1.0 + kInterval + 0.003,
         1.0 + kInterval},
        {"a whole interval behind: still on the cadence", 1.0, 1.0 + 2 * kInterval + 0.004, 1.0 + kInterval},
        {"just under the limit behind: still on the cadence", 1.0, 1.0 + kInterval + limit - 1e-6, 1.0 + kInterval},
        {"the limit behind: restarts from now, no long burst", 1.0, 1.0 + kInterval + limit + 1e-6,
         1.0 + kInterval + limit + 1e-6},
        {"half a second behind: restarts from now", 1.0, 1.5, 1.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(desktop::nextFrameDue(c.due, kInterval, c.now), c.expected) << c.what;
    }
}

// Frame `slow` takes `slowSeconds`, the others 2 ms; returns when the 41st frame starts.
double startOfFrameForty(int slow, double slowSeconds) {
    double due = 0.0;
    double now = 0.0;
    for (int frame = 0; frame < 40; ++frame) {
        // A frame that is early waits until it is due, and one that is late starts at once.
        now = std::max(now, due);
        now += frame == slow ? slowSeconds : 0.002;
        due = desktop::nextFrameDue(due, kInterval, now);
    }
    return std::max(now, due);
}

TEST(FrameSchedule, FortyFramesWithOneSlowFrameAmongThemTakeFortyIntervals) {
    struct SlowFrame {
        const char* what;
        int frame;
        double seconds;
    };
    // With 0.048 the second frame is due at 0.0167 but starts at 0.048. The next ones follow 2 ms
    // apart until the start at 0.052, after which 0.0667 is due and the old cadence is met again.
    const SlowFrame slowFrames[] = {
        {"a frame among them takes over an interval", 5, 0.012 + kInterval},
        {"the first frame takes almost three intervals (a driver compiling its shaders)", 0, 0.048},
        {"the first frame takes almost four intervals", 0, 4 * kInterval - 0.001},
    };
    for (const SlowFrame& s : slowFrames) {
        EXPECT_NEAR(startOfFrameForty(s.frame, s.seconds), 40 * kInterval, 1e-9) << s.what;
    }
}

TEST(FrameSchedule, AStallLongerThanTheCatchUpMovesTheCadenceInsteadOfABurst) {
    const double stall = 0.5;
    // The restart makes the second frame due at 0.5, and 39 intervals follow it up to the 41st,
    // about 1.15 s in all.
    EXPECT_NEAR(startOfFrameForty(0, stall), stall + 39 * kInterval, 1e-9);
}

} // namespace
