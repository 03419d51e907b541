#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Opaque handles a bridge hands out; only the bridge that made one reads it.
// None means the look-up failed.
enum class JavaObjectRef : std::uintptr_t { None = 0 };
enum class JavaMethodRef : std::uintptr_t { None = 0 };

// The narrow way to the app's Java activity class: the few steps a
// fire-and-forget call needs. Main thread only; nothing is ever thrown and a
// Java exception never leaks out of a call.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // Finds the activity class's static "getInstance" "()Ljava/lang/Object;"
    // and calls it. None when it is missing or yields no object; anything else
    // must be handed back through releaseActivity.
    virtual JavaObjectRef getActivity() = 0;
    virtual void releaseActivity(JavaObjectRef activity) = 0;

    // Finds an instance method of the activity class; None when missing.
    virtual JavaMethodRef findMethod(const std::string& name, const std::string& signature) = 0;

    // Calls a method found above on an activity obtained above: the "()V"
    // form takes no argument, the "(I)V" form one int.
    virtual void callVoidMethod(JavaObjectRef activity, JavaMethodRef method) = 0;
    virtual void callVoidMethod(JavaObjectRef activity, JavaMethodRef method, int value) = 0;
};

} // namespace engine
