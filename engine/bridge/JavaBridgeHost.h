#pragma once

#include "engine/bridge/JavaBridge.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The one accessor for the bridge in use; a null bridge until a platform
// installs its own. Main thread only.
class JavaBridgeHost {
public:
    static JavaBridgeHost& getInstance();
    // Back to the null bridge, no observer (tests).
    static void resetInstance();

    // Overwrites the bridge; the previous one is destroyed. A null pointer
    // installs the null bridge.
    void setBridge(std::unique_ptr<JavaBridge> bridge);
    JavaBridge& getBridge();

    // Sees every call the game asks for, whether or not the Java side has the
    // method: its name and, for the "(I)V" form, the argument. Overwrites the
    // previous one; an empty function removes it.
    using Observer = std::function<void(const std::string& method, std::optional<int> argument)>;
    void setObserver(Observer observer);
    void notifyCall(const std::string& method, std::optional<int> argument) const;

private:
    JavaBridgeHost();

    std::unique_ptr<JavaBridge> bridge_;
    Observer observer_;
};

} // namespace engine
