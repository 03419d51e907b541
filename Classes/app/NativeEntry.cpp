/*
 * Keeps the process's one application delegate in a function-local static, so a repeated init call
 * logs again but leaves the existing delegate in place.
 */
#include "app/NativeEntry.h"

#include "app/AppDelegate.h"

#include "engine/base/Log.h"

#include <memory>

namespace {

std::unique_ptr<AppDelegate>& delegateSlot() {
    static std::unique_ptr<AppDelegate> delegate;
    return delegate;
}

} // namespace

void tessavoNativeInit(void*) {
    engine::log("main", "tessavoNativeInit");
    if (!delegateSlot()) delegateSlot() = std::make_unique<AppDelegate>();
}

engine::Application* tessavoApplication() { return delegateSlot().get(); }
