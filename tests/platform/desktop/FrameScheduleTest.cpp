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

TEST(FrameSchedule, FramesKeepTheirCadenceAfterALateOneAndRestartOnlyWhenAWholeIntervalBehind) {
    const Case cases[] = {
        {"on time: one interval later", 1.0, 1.001, 1.0 + kInterval},
        {"overran by 3 ms: the next frame is due at once, on the old cadence", 1.0, 1.0 + kInterval + 0.003,
         1.0 + kInterval},
        {"overran by just under an interval: still on the cadence", 1.0, 1.0 + 2 * kInterval - 1e-6, 1.0 + kInterval},
        {"a whole interval behind: restarts from now, no burst", 1.0, 1.0 + 2 * kInterval + 0.004,
         1.0 + 2 * kInterval + 0.004},
        {"half a second behind: restarts from now", 1.0, 1.5, 1.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(desktop::nextFrameDue(c.due, kInterval, c.now), c.expected) << c.what;
    }
}

TEST(FrameSchedule, FortyFramesWithOneSlowFrameAmongThemTakeFortyIntervals) {
    double due = 0.0;
    double now = 0.0;
    for (int frame = 0; frame < 40; ++frame) {
        now = std::max(now, due);
        now += frame == 5 ? 0.012 + kInterval : 0.002; // frame 5 takes longer than an interval
        due = desktop::nextFrameDue(due, kInterval, now);
    }
    EXPECT_NEAR(std::max(now, due), 40 * kInterval, 1e-9);
}

} // namespace
