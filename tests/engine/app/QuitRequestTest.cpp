/*
 * Checks that several posts merge into one pending request, which take() answers once and clears
 * until the next post.
 */
#include "engine/app/QuitRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(QuitRequestTest, TakingAnswersEveryRequestPostedSinceTheLastLookOnce) {
    engine::QuitRequest quit;
    EXPECT_FALSE(quit.take());
    quit.post();
    quit.post();
    EXPECT_TRUE(quit.take());
    EXPECT_FALSE(quit.isPosted());
    EXPECT_FALSE(quit.take());
    quit.post();
    EXPECT_TRUE(quit.take());
}

} // namespace
