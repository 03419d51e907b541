/*
 * Runs a table of counts through start and advance, checking at each time the number shown and
 * whether the count has ended.
 */
#include "scenes/CountUp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    double now;
    int shown;
    bool done;
};

struct Case {
    const char* name;
    int from;
    int to;
    float duration;
    std::vector<Step> steps; // counting starts at time 10
};

TEST(CountUpTest, TheCountClimbsByRateTimesElapsedTimeAndStopsOnceItPassesTheTarget) {
    // The rate is (to - from) / duration and the product is cut, not rounded: 240 / 0.65 is about
    // 369.2 a second, so 0.3 s gives 110.8 and shows 110. At 0.66 s it would be 243.7, which is
    // held at 240 and ends the count.
    const Case cases[] = {
        {"240 over 0.65 s",
         0,
         240,
         0.65f,
         {{10.02, 7, false}, {10.3, 110, false}, {10.64, 236, false}, {10.66, 240, true}, {11.0, 240, true}}},
        {"a late step catches up at once", 0, 100, 1.0f, {{10.5, 50, false}, {12.0, 100, true}}},
        {"a target of 0 shows 0 and ends", 0, 0, 1.0f, {{10.02, 0, true}}},
        {"an award from 12 to 22 in 0.5 s", 12, 22, 0.5f, {{10.02, 12, false}, {10.3, 18, false}, {10.52, 22, true}}},
        {"no duration reaches the target at the first step", 0, 9, 0.0f, {{10.0, 9, true}}},
    };
    for (const Case& c : cases) {
        CountUp count(c.from, c.to, c.duration);
        count.start(10.0);
        EXPECT_EQ(count.value(), c.from) << c.name;
        for (const Step& step : c.steps) {
            EXPECT_EQ(count.advance(step.now), step.done) << c.name << " at " << step.now;
            EXPECT_EQ(count.value(), step.shown) << c.name << " at " << step.now;
        }
    }
}

} // namespace
