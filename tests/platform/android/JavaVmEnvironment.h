#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace jvm_test {

// The one Java VM of the test process (a VM cannot be created twice in one
// process), started with the test activities on its class path and JNI
// checking on, so a misused JNI call shows up in its output.
class JavaVmEnvironment final : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

JavaVM* javaVm();
JNIEnv* jniEnv();

// Calls the test activities noted since the last drain ("FullActivity.showRate",
// "FullActivity.commitScore 0"), oldest first.
std::vector<std::string> drainRecordedCalls();

// What the VM printed since the last take: a checked-JNI complaint such as a
// call made with an exception pending or too many local references.
std::string takeVmOutput();

} // namespace jvm_test
