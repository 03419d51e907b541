/*
 * Answers each look-up with None and ignores each call and release, so callers run the same code
 * with no Java side.
 */
#include "engine/bridge/NullJavaBridge.h"

namespace engine {

JavaObjectRef NullJavaBridge::getActivity() { return JavaObjectRef::None; }

void NullJavaBridge::releaseActivity(JavaObjectRef) {}

JavaMethodRef NullJavaBridge::findMethod(const std::string&, const std::string&) { return JavaMethodRef::None; }

void NullJavaBridge::callVoidMethod(JavaObjectRef, JavaMethodRef) {}

void NullJavaBridge::callVoidMethod(JavaObjectRef, JavaMethodRef, int) {}

} // namespace engine
