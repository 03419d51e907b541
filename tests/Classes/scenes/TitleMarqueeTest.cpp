/*
 * Checks the plan for two copies of a title that scroll in turn across one stretch, using a width
 * of 400 and so a loop of 900.
 */
#include "scenes/TitleMarquee.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleMarqueeTest, BothTextsCrossTheSameStretchAtFiftyPointsASecondHalfALoopApart) {
    const float width = 400.0f;
    const float loop = 2.0f * width + 100.0f; // 900
    const MarqueePlan plan = planMarquee(width);

    EXPECT_FLOAT_EQ(plan.title.startX, 160.0f);
    EXPECT_FLOAT_EQ(plan.title.firstDistance, loop / 2.0f);
    EXPECT_FLOAT_EQ(plan.title.firstSeconds, loop / 100.0f);
    EXPECT_FLOAT_EQ(plan.copy.startX, 160.0f + width + 50.0f);
    EXPECT_FLOAT_EQ(plan.copy.firstDistance, loop);
    EXPECT_FLOAT_EQ(plan.copy.firstSeconds, loop / 50.0f);
    for (const MarqueeRun* run : {&plan.title, &plan.copy}) {
        EXPECT_FLOAT_EQ(run->loopDistance, loop);
        EXPECT_FLOAT_EQ(run->loopSeconds, loop / 50.0f);
        // Each first move ends where the loop's jump starts from.
        EXPECT_FLOAT_EQ(run->startX - run->firstDistance, 160.0f - loop / 2.0f);
        EXPECT_FLOAT_EQ(run->firstDistance / run->firstSeconds, 50.0f);
    }
}

} // namespace
