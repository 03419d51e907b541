#pragma once

#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

// What one load met, for tools that check layouts.
struct LayoutReport {
    bool loaded = false;               // the file was found and holds a layout
    std::vector<std::string> problems; // every line the load logged, in order
};

// Builds a node tree from one of our JSON layout files (docs/layout-format.md).
// Loading never fails outright: a problem is logged with the file and the
// node's path ("bg/loadingBar"), and the loader keeps what it can. A missing
// file or one that is not a layout gives an empty node; an unknown kind
// loads as a plain node with its common fields and children; a bad field
// keeps its default; a missing picture leaves the node without it.
class LayoutLoader {
public:
    // `fileName` is found through FileUtils ("GameScene.csb"). The root, autoreleased.
    static Node* load(const std::string& fileName, LayoutReport* report = nullptr);
    // The same from text already read; `fileName` only names it in log lines.
    static Node* loadFromString(const std::string& text, const std::string& fileName, LayoutReport* report = nullptr);

    // The kind a layout would name for this node ("Button", "Sprite", "Node", ...).
    static std::string kindOf(const Node& node);
    // The path of a child below `parentPath`: its name, or "#index" when unnamed.
    // The root's path is "".
    static std::string childPath(const std::string& parentPath, const Node& child, std::size_t index);
};

} // namespace engine
