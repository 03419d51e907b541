#pragma once

#include <jni.h>

#include <string>

namespace android_bridge {

// The app's activity class, as JNI names it.
inline constexpr const char* kActivityClassName = "org/tessavo/app/TessavoActivity";

// Installs a JNI bridge to the activity class as the engine's bridge; the
// bridge keeps the VM for every later call. Must run on a thread whose class
// loader sees the app's classes (JNI_OnLoad does). Returns false, leaving the
// bridge in use alone, when the class cannot be found.
bool installJniBridge(JavaVM* vm, const std::string& activityClassName = kActivityClassName);

} // namespace android_bridge
