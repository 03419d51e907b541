/*
 * Checks that installing the JNI bridge connects JniManager to a Java activity, and that a failed
 * install leaves the game able to call on. The bridge host is shared by the process, so it is
 * reset before and after each test, and recorded calls are drained first.
 */
#include "platform/android/JniEntry.h"

#include "JavaVmEnvironment.h"
#include "engine/bridge/JavaBridgeHost.h"
#include "services/JniManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class JniEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::JavaBridgeHost::resetInstance();
        jvm_test::drainRecordedCalls();
    }
    void TearDown() override { engine::JavaBridgeHost::resetInstance(); }
};

TEST_F(JniEntryTest, InstallingTheBridgeLetsTheGameReachTheActivity) {
    ASSERT_TRUE(android_bridge::installJniBridge(jvm_test::javaVm(), "FullActivity"));

    JniManager().backClick();

    EXPECT_EQ(jvm_test::drainRecordedCalls(), std::vector<std::string>{"FullActivity.backClick"});
}

TEST_F(JniEntryTest, AnActivityClassThatCannotBeFoundKeepsTheBridgeInUse) {
    EXPECT_FALSE(android_bridge::installJniBridge(jvm_test::javaVm()))
        << "the app's activity is not on the test class path";
    // A failed class look-up raises a Java exception, which must not stay pending for later JNI
    // calls.
    EXPECT_FALSE(jvm_test::jniEnv()->ExceptionCheck());

    JniManager().backClick();
    EXPECT_TRUE(jvm_test::drainRecordedCalls().empty());
}

} // namespace
