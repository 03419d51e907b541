#pragma once

#include "engine/bridge/JavaBridge.h"

namespace engine {

// A bridge with no Java side behind it (headless runs, tests): every look-up
// fails, so every call is skipped.
class NullJavaBridge final : public JavaBridge {
public:
    JavaObjectRef getActivity() override;
    void releaseActivity(JavaObjectRef activity) override;
    JavaMethodRef findMethod(const std::string& name, const std::string& signature) override;
    void callVoidMethod(JavaObjectRef activity, JavaMethodRef method) override;
    void callVoidMethod(JavaObjectRef activity, JavaMethodRef method, int value) override;
};

} // namespace engine
