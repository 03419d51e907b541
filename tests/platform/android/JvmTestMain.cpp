#include "JavaVmEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // gtest owns and deletes the environment.
    ::testing::AddGlobalTestEnvironment(new jvm_test::JavaVmEnvironment);
    return RUN_ALL_TESTS();
}
