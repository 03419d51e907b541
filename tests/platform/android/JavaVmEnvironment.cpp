/*
 * Starts one Java VM for the test process and hands tests its handles, the calls recorded on the
 * Java side and the text the VM printed. SetUp fills a single static state, the free functions
 * read it, and TearDown empties it, so the handles are usable only between those two. Draining
 * calls and taking output both remove what they return, which lets each test begin from nothing.
 */
#include "JavaVmEnvironment.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace jvm_test {
namespace {

struct VmState {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    std::string output;
};

// The VM calls its printing hook through a plain function pointer with no user data, so the hook
// needs a state it can reach globally.
VmState& state() {
    static VmState s;
    return s;
}

// The VM's printing hook: keeps what it says and passes it on to stderr.
jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
    // Formatting uses up a va_list, and args is still needed for stderr below.
    va_list copy;
    va_copy(copy, args);
    char buffer[2048];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    // Text beyond 2047 characters is cut here but still reaches stderr whole.
    if (length > 0) state().output.append(buffer);
    return std::vfprintf(stream, format, args);
}

} // namespace

void JavaVmEnvironment::SetUp() {
    std::string classPath = std::string("-Djava.class.path=") + TESSAVO_TEST_ACTIVITIES_JAR;
    JavaVMOption options[3] = {};
    // The option holds a pointer into classPath, which must therefore outlive the JNI_CreateJavaVM
    // call.
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&captureOutput);

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;

    void* env = nullptr;
    const jint status = JNI_CreateJavaVM(&state().vm, &env, &args);
    ASSERT_EQ(status, JNI_OK) << "the test Java VM did not start";
    state().env = static_cast<JNIEnv*>(env);
}

void JavaVmEnvironment::TearDown() {
    if (state().vm != nullptr) state().vm->DestroyJavaVM();
    state() = {};
}

JavaVM* javaVm() { return state().vm; }

JNIEnv* jniEnv() { return state().env; }

std::vector<std::string> drainRecordedCalls() {
    JNIEnv* env = jniEnv();
    std::vector<std::string> calls;
    jclass recorder = env->FindClass("RecordedCalls");
    jmethodID drain =
        recorder == nullptr ? nullptr : env->GetStaticMethodID(recorder, "drain", "()[Ljava/lang/String;");
    auto array = drain == nullptr ? nullptr : static_cast<jobjectArray>(env->CallStaticObjectMethod(recorder, drain));
    if (env->ExceptionCheck() || array == nullptr) {
        // Describing a pending exception also clears it, so the next JNI call can go ahead.
        env->ExceptionDescribe();
        ADD_FAILURE() << "RecordedCalls.drain could not be called";
        return calls;
    }
    const jsize count = env->GetArrayLength(array);
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (env->ExceptionCheck()) break;
        const char* chars = env->GetStringUTFChars(text, nullptr);
        calls.emplace_back(chars);
        env->ReleaseStringUTFChars(text, chars);
        // Without this each recorded call would hold a local reference until the loop ends, and
        // checked JNI could complain about the test's own helper.
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(recorder);
    return calls;
}

std::string takeVmOutput() {
    std::string out;
    out.swap(state().output);
    return out;
}

} // namespace jvm_test
