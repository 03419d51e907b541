/*
 * Fills the shared ManagerState with non-default values, resets it through Manager and checks,
 * through a reference taken beforehand, that the same object is back at its defaults.
 */
#include "services/Manager.h"
#include "services/ManagerState.h"

#include <gtest/gtest.h>

namespace {

TEST(ManagerStateTest, ResettingTheProcessStateForgetsEverythingItHeld) {
    ManagerState& state = managerState();
    state.gameLevel = 12;
    state.endData.score = 999;
    state.clickSequence.resize(3);
    state.clickIndex = 2;

    Manager::resetProcessState();

    EXPECT_EQ(&managerState(), &state) << "one instance for the process";
    EXPECT_EQ(state.gameLevel, 0);
    EXPECT_EQ(state.endData, EndData());
    EXPECT_TRUE(state.clickSequence.empty());
    EXPECT_EQ(state.clickIndex, 0);
}

} // namespace
