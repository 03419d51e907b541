#include "platform/android/JniEntry.h"

#include "engine/bridge/JavaBridgeHost.h"
#include "platform/android/JniJavaBridge.h"

#include <memory>

namespace android_bridge {

bool installJniBridge(JavaVM* vm, const std::string& activityClassName) {
    auto bridge = std::make_unique<JniJavaBridge>(vm, activityClassName);
    if (!bridge->hasActivityClass()) return false;
    engine::JavaBridgeHost::getInstance().setBridge(std::move(bridge));
    return true;
}

} // namespace android_bridge

#ifdef __ANDROID__
// Runs when the activity loads the native library: the one moment a native
// thread's FindClass can see the app's classes.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    android_bridge::installJniBridge(vm);
    return JNI_VERSION_1_6;
}
#endif
