/*
 * Holds the process's one bridge and an optional observer. The constructor and setBridge both make
 * sure bridge_ is never null, which lets getBridge dereference it unchecked.
 */
#include "engine/bridge/JavaBridgeHost.h"

#include "engine/bridge/NullJavaBridge.h"

#include <utility>

namespace engine {

JavaBridgeHost& JavaBridgeHost::getInstance() {
    static JavaBridgeHost instance;
    return instance;
}

void JavaBridgeHost::resetInstance() {
    JavaBridgeHost& host = getInstance();
    // Destroys the installed bridge, so references from an earlier getBridge dangle after this.
    host.setBridge(nullptr);
    host.setObserver({});
}

JavaBridgeHost::JavaBridgeHost() : bridge_(std::make_unique<NullJavaBridge>()) {}

void JavaBridgeHost::setBridge(std::unique_ptr<JavaBridge> bridge) {
    bridge_ = bridge ? std::move(bridge) : std::make_unique<NullJavaBridge>();
}

JavaBridge& JavaBridgeHost::getBridge() { return *bridge_; }

void JavaBridgeHost::setObserver(Observer observer) { observer_ = std::move(observer); }

void JavaBridgeHost::notifyCall(const std::string& method, std::optional<int> argument) const {
    // Calling an empty std::function would throw.
    if (observer_) observer_(method, argument);
}

} // namespace engine
