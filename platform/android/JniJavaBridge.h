#pragma once

#include "engine/bridge/JavaBridge.h"

#include <jni.h>

#include <string>

namespace android_bridge {

// The bridge over real JNI. Every step runs on the calling thread, which must
// be attached to the VM (the engine keeps its main thread attached); a step on
// a detached thread fails its look-up. Any Java exception a step raises is
// cleared before it returns.
class JniJavaBridge final : public engine::JavaBridge {
public:
    // Finds the activity class now, by its slash-separated name, and keeps it:
    // later threads may have a class loader that cannot see the app's classes.
    // A class that cannot be found makes every later look-up fail.
    JniJavaBridge(JavaVM* vm, const std::string& activityClassName);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    bool hasActivityClass() const;

    engine::JavaObjectRef getActivity() override;
    // Deletes the local reference getActivity made.
    void releaseActivity(engine::JavaObjectRef activity) override;
    engine::JavaMethodRef findMethod(const std::string& name, const std::string& signature) override;
    void callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method) override;
    void callVoidMethod(engine::JavaObjectRef activity, engine::JavaMethodRef method, int value) override;

private:
    // The calling thread's environment; nullptr when it is not attached.
    JNIEnv* env() const;
    // The environment for a call, or nullptr when the call must be skipped.
    JNIEnv* callableEnv(engine::JavaObjectRef activity, engine::JavaMethodRef method) const;

    JavaVM* vm_ = nullptr;
    jclass activityClass_ = nullptr; // a global reference, or none
};

} // namespace android_bridge
