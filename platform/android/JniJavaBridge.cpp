/*
 * Finds and calls methods of the activity class through JNI, passing its handles to the engine as
 * opaque references. A call runs on one attached thread: getActivity makes a local reference,
 * findMethod resolves the method, callVoidMethod invokes it and releaseActivity drops the
 * reference. The class, found once in the constructor, serves every look-up, and a failed step
 * yields None or a skipped call.
 */
#include "platform/android/JniJavaBridge.h"

#include "engine/base/Log.h"

namespace android_bridge {
namespace {

constexpr const char* kTag = "JniJavaBridge";

// A failed look-up (NoSuchMethodError, NoClassDefFoundError) or a throwing
// method leaves an exception pending; any further JNI call would then be
// undefined, so each step clears it at once.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The reference carries the handle's own bits, so converting neither creates nor releases a JNI
// reference.
jobject toObject(engine::JavaObjectRef ref) { return reinterpret_cast<jobject>(static_cast<std::uintptr_t>(ref)); }

engine::JavaObjectRef toRef(jobject object) {
    return static_cast<engine::JavaObjectRef>(reinterpret_cast<std::uintptr_t>(object));
}

jmethodID toMethod(engine::JavaMethodRef ref) { return reinterpret_cast<jmethodID>(static_cast<std::uintptr_t>(ref)); }

engine::JavaMethodRef toRef(jmethodID method) {
    return static_cast<engine::JavaMethodRef>(reinterpret_cast<std::uintptr_t>(method));
}

} // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm, const std::string& activityClassName) : vm_(vm) {
    JNIEnv* e = env();
    if (e == nullptr) return;
    jclass local = e->FindClass(activityClassName.c_str());
    if (clearPendingException(e) || local == nullptr) {
        engine::log(kTag, "activity class " + activityClassName + " not found");
        return;
    }
    // FindClass gives a local reference, which ends when control returns to Java and is valid on
    // this thread alone. The global one can be used from other threads until it is deleted.
    activityClass_ = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
}

JniJavaBridge::~JniJavaBridge() {
    JNIEnv* e = env();
    if (e != nullptr && activityClass_ != nullptr) e->DeleteGlobalRef(activityClass_);
}

bool JniJavaBridge::hasActivityClass() const { return activityClass_ != nullptr; }

engine::JavaObjectRef JniJavaBridge::getActivity() {
    JNIEnv* e = env();
    if (e == nullptr || activityClass_ == nullptr) return engine::JavaObjectRef::None;
    // The signature must match exactly, return type included: a getInstance declared to return the
    // activity's own type would not be found.
    jmethodID getInstance = e->GetStaticMethodID(activityClass_, "getInstance", "()Ljava/lang/Object;");
    if (clearPendingException(e) || getInstance == nullptr) return engine::JavaObjectRef::None;
    jobject activity = e->CallStaticObjectMethod(activityClass_, getInstance);
    if (clearPendingException(e)) {
        if (activity != nullptr) e->DeleteLocalRef(activity);
        return engine::JavaObjectRef::None;
    }
    return toRef(activity);
}

void JniJavaBridge::releaseActivity(engine::JavaObjectRef activity) {
    JNIEnv* e = env();
    if (e != nullptr && activity != engine::JavaObjectRef::None) {
        e->DeleteLocalRef(toObject(activity));
    }
}

engine::JavaMethodRef JniJavaBridge::findMethod(const std::string& name, const std::string& signature) {
    JNIEnv* e = env();
    if (e == nullptr || activityClass_ == nullptr) return engine::JavaMethodRef::None;
    // GetMethodID finds instance methods only. A void method without arguments is "()V", one
    // taking an int is "(I)V".
    jmethodID method = e->GetMethodID(activityClass_, name.c_str(), signature.c_str());
    if (clearPendingException(e) || method == nullptr) return engine::JavaMethodRef::None;
    return toRef(method);
}

void JniJavaBridge::callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method) {
    JNIEnv* e = callableEnv(activity, method);
    if (e == nullptr) return;
    e->CallVoidMethod(toObject(activity), toMethod(method));
    // What the Java method throws is dropped here; the caller is not told.
    clearPendingException(e);
}

void JniJavaBridge::callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method, int value) {
    JNIEnv* e = callableEnv(activity, method);
    if (e == nullptr) return;
    // JNI does not check variadic arguments against the method id, so the method must have been
    // looked up as taking one int.
    e->CallVoidMethod(toObject(activity), toMethod(method), static_cast<jint>(value));
    clearPendingException(e);
}

JNIEnv* JniJavaBridge::callableEnv(engine::JavaObjectRef activity, engine::JavaMethodRef method) const {
    // A null object or method id would crash the VM rather than throw.
    if (activity == engine::JavaObjectRef::None || method == engine::JavaMethodRef::None) {
        return nullptr;
    }
    return env();
}

JNIEnv* JniJavaBridge::env() const {
    void* raw = nullptr;
    // GetEnv reports a detached thread but does not attach it. An environment belongs to a single
    // thread, so it is fetched for each step and never stored.
    if (vm_ == nullptr || vm_->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) {
        engine::logOnce(kTag, "jni.detached", "thread not attached to the Java VM; call skipped");
        return nullptr;
    }
    return static_cast<JNIEnv*>(raw);
}

} // namespace android_bridge
