/*
 * Drives JniManager through a real JniJavaBridge into small Java activities, each of which is
 * sound or broken in its own way. Three channels are compared: the calls the Java side recorded,
 * the lines JniManager logged, and what the checking VM printed. The fixture empties the first two
 * before a test and inspects the third after it, so a misused JNI call fails a test whose own
 * expectations all held. Some tests use a bridge directly, without installing it, to look at its
 * handles.
 */
#include "platform/android/JniJavaBridge.h"

#include "JavaVmEnvironment.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"
#include "services/JniManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using android_bridge::JniJavaBridge;
using Calls = std::vector<std::string>;

// JniManager logs this pair for a call whether or not the Java method was reached, so the tests
// compare both texts exactly, even for skipped calls.
constexpr const char* kObtained = "正确获取到 jobj";
constexpr const char* kFinished = "jni-java函数执行完毕";

// JniManager over the real bridge to one of the test activities.
class JniJavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a VM the JNI environment is null too, and draining would crash, so the test
        // stops here.
        ASSERT_NE(jvm_test::javaVm(), nullptr);
        jvm_test::drainRecordedCalls();
        jvm_test::takeVmOutput();
        engine::setLogSink([this](std::string_view, std::string_view text) { lines.emplace_back(text); });
    }
    // The sink goes first because it captures this fixture. The bridge is dropped before the VM's
    // output is taken, so complaints about its clean-up count as well. A leftover exception is
    // reported and then cleared, so that it cannot fail the next test.
    void TearDown() override {
        engine::setLogSink({});
        engine::JavaBridgeHost::resetInstance();
        EXPECT_FALSE(env()->ExceptionCheck()) << "a Java exception was left pending";
        env()->ExceptionClear();
        const std::string output = jvm_test::takeVmOutput();
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
        EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
    }

    static JNIEnv* env() { return jvm_test::jniEnv(); }

    // Installs a bridge to the named test activity class.
    static void useActivity(const std::string& className) {
        // The class is checked while the bridge is still owned here, since the pointer is empty
        // after the move. A failed assertion returns from this helper only, and the test itself
        // goes on.
        auto bridge = std::make_unique<JniJavaBridge>(jvm_test::javaVm(), className);
        ASSERT_TRUE(bridge->hasActivityClass()) << className;
        engine::JavaBridgeHost::getInstance().setBridge(std::move(bridge));
    }

    // The log lines that n calls of JniManager write.
    static std::vector<std::string> linesOf(std::size_t n) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < n; ++i) {
            out.emplace_back(kObtained);
            out.emplace_back(kFinished);
        }
        return out;
    }

    std::vector<std::string> lines;
};

struct OperationCase {
    std::function<void(JniManager&)> operation;
    std::string recorded; // as the activity notes it, without the class name
};

// The score is tried as a usual value, zero and a negative one, to show that the int reaches Java
// unchanged.
const std::vector<OperationCase>& operationCases() {
    static const std::vector<OperationCase> cases = {
        {[](JniManager& m) { m.showLeaderboard(); }, "showLeaderboard"},
        {[](JniManager& m) { m.showAdsInPause(); }, "showAdsInPause"},
        {[](JniManager& m) { m.showAdsInLevelSelect(); }, "showAdsInLevelSelect"},
        {[](JniManager& m) { m.showRate(); }, "showRate"},
        {[](JniManager& m) { m.showMoreGame(); }, "showMoreGame"},
        {[](JniManager& m) { m.backClick(); }, "backClick"},
        {[](JniManager& m) { m.commitScore(2450); }, "commitScore 2450"},
        {[](JniManager& m) { m.commitScore(0); }, "commitScore 0"},
        {[](JniManager& m) { m.commitScore(-1); }, "commitScore -1"},
    };
    return cases;
}

TEST_F(JniJavaBridgeTest, EveryOperationReachesItsJavaMethodWithItsArgument) {
    useActivity("FullActivity");

    JniManager manager;
    for (const OperationCase& c : operationCases()) {
        c.operation(manager);
        // Draining after each operation ties the recorded call to its cause and also shows that
        // nothing else was called.
        EXPECT_EQ(jvm_test::drainRecordedCalls(), Calls{"FullActivity." + c.recorded});
    }
    EXPECT_EQ(lines, linesOf(operationCases().size()));
}

TEST_F(JniJavaBridgeTest, AMissingMethodIsSkippedWithBothLinesAndTheOthersStillWork) {
    useActivity("NoMoreGameActivity");

    JniManager().showMoreGame();
    EXPECT_TRUE(jvm_test::drainRecordedCalls().empty());
    EXPECT_EQ(lines, linesOf(1));
    // GetMethodID raises this error when it finds nothing. Left pending, it would make the
    // following showRate and commitScore illegal JNI calls.
    EXPECT_FALSE(env()->ExceptionCheck()) << "the NoSuchMethodError was left pending";

    JniManager().showRate();
    JniManager().commitScore(0);
    EXPECT_EQ(jvm_test::drainRecordedCalls(),
              (Calls{"NoMoreGameActivity.showRate", "NoMoreGameActivity.commitScore 0"}));
}

TEST_F(JniJavaBridgeTest, AnExceptionThrownByTheJavaMethodIsClearedAndTheGameGoesOn) {
    useActivity("ThrowingActivity");

    JniManager().showRate();
    EXPECT_FALSE(env()->ExceptionCheck());
    JniManager().commitScore(7);

    // The throwing methods appear in the record, so they were really entered and the exception
    // came out of them, not from a failed look-up.
    EXPECT_EQ(jvm_test::drainRecordedCalls(), (Calls{"ThrowingActivity.showRate", "ThrowingActivity.commitScore 7"}));
    EXPECT_EQ(lines, linesOf(2));
}

struct NoActivityCase {
    const char* className;
    const char* why;
};

TEST_F(JniJavaBridgeTest, WithoutAnActivityObjectTheCallIsSkippedWithBothLines) {
    const NoActivityCase cases[] = {
        {"NoInstanceActivity", "getInstance returns null"},
        {"BrokenInstanceActivity", "getInstance throws"},
        {"WrongSignatureActivity", "getInstance is not static"},
    };
    for (const NoActivityCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The log is shared by the loop's passes, so without this the second case would be
        // compared with four lines instead of two.
        lines.clear();
        useActivity(c.className);

        JniManager().showRate();
        JniManager().commitScore(1);

        EXPECT_TRUE(jvm_test::drainRecordedCalls().empty());
        EXPECT_EQ(lines, linesOf(2));
        EXPECT_FALSE(env()->ExceptionCheck());
    }
}

TEST_F(JniJavaBridgeTest, AMethodOfTheWrongSignatureIsNotFound) {
    JniJavaBridge bridge(jvm_test::javaVm(), "WrongSignatureActivity");

    EXPECT_EQ(bridge.findMethod("commitScore", "(I)V"), engine::JavaMethodRef::None);
    EXPECT_NE(bridge.findMethod("commitScore", "(J)V"), engine::JavaMethodRef::None);
    EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(JniJavaBridgeTest, AnUnknownActivityClassFailsEveryLookUpAndClearsTheError) {
    // JNI class names use slashes between packages. The constructor must survive the failed
    // look-up, and later look-ups must answer None without a class to ask.
    JniJavaBridge bridge(jvm_test::javaVm(), "org/tessavo/NoSuchActivity");

    EXPECT_FALSE(bridge.hasActivityClass());
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(bridge.getActivity(), engine::JavaObjectRef::None);
    EXPECT_EQ(bridge.findMethod("showRate", "()V"), engine::JavaMethodRef::None);
}

TEST_F(JniJavaBridgeTest, ACallWithAFailedLookUpsHandleIsSkippedInsteadOfCrashing) {
    JniJavaBridge bridge(jvm_test::javaVm(), "FullActivity");
    const engine::JavaObjectRef activity = bridge.getActivity();
    const engine::JavaMethodRef method = bridge.findMethod("showRate", "()V");

    // Each call has one good handle and one None, so both guards are tried separately. The
    // activity's reference is then given back by hand, because no JniManager does it here.
    bridge.callVoidMethod(engine::JavaObjectRef::None, method);
    bridge.callVoidMethod(activity, engine::JavaMethodRef::None, 3);
    bridge.releaseActivity(activity);

    EXPECT_TRUE(jvm_test::drainRecordedCalls().empty());
}

TEST_F(JniJavaBridgeTest, ManyCallsLeaveNoLocalReferenceBehind) {
    useActivity("FullActivity");

    // Checked JNI complains once a frame holds more local references than its
    // capacity; a leak of one per call shows up long before this ends.
    JniManager manager;
    // The leak itself is caught in TearDown, where a complaint printed by the VM fails the test;
    // the count below shows that all 200 calls arrived.
    for (int i = 0; i < 200; ++i) manager.commitScore(i);

    EXPECT_EQ(jvm_test::drainRecordedCalls().size(), 200u);
}

} // namespace
