#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

// Widgets a scene looks up in its layout may be missing or of another kind
// (a broken or outdated layout): each lookup says so in one log line under the
// scene's tag and hands back none, so the scene carries on without that node.

// The first descendant of `parent` with that name, depth first; none (logged)
// when `parent` is none or holds no such node.
engine::Node* findLayoutNode(const engine::Node* parent, const std::string& name, std::string_view tag);

// The same, also none (logged) when the node is not a T.
template <typename T>
T* findLayoutNodeAs(const engine::Node* parent, const std::string& name, std::string_view tag) {
    engine::Node* node = findLayoutNode(parent, name, tag);
    if (!node) return nullptr;
    auto* typed = dynamic_cast<T*>(node);
    if (!typed) engine::log(tag, "layout node \"" + name + "\" is not of the kind the scene needs; ignored");
    return typed;
}
