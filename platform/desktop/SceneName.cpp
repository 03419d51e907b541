#include "platform/desktop/SceneName.h"

#include "engine/scene/Scene.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace desktop {

// A scene's content is its first child, the layer the game made.
std::string sceneName(const engine::Scene* scene) {
    if (!scene) return "";
    const auto& children = scene->getChildren();
    const engine::Node* content = children.empty() ? scene : children.front();
    const char* mangled = typeid(*content).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}

} // namespace desktop
