/*
 * Builds a node tree from JSON text. load finds and reads the file and hands the text to
 * loadFromString, which parses it and gives the "root" object to buildNode. buildNode and
 * buildChildren then call each other down the tree: a node is created by its kind, given the
 * common fields, filled with its children, finished, and checked for unread keys, in that order.
 * Problems go to one LayoutLog, and a load that cannot produce a root returns an empty node.
 * kindOf and childPath go from a live node back to the names used in layouts and log lines.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutKinds.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Deeper nesting is surely a generator gone wrong; it must not exhaust the stack.
constexpr int kMaxDepth = 64;

Node* emptyStandIn(const LayoutLog& log, const std::string& why) {
    log.line(why + "; an empty node stands in");
    return Node::create();
}

// The index is the position in the file's list, so an unnamed third child is "#2".
std::string segment(const std::string& name, std::size_t index) {
    return name.empty() ? "#" + std::to_string(index) : name;
}

// The root's path is empty, so its children get no leading slash.
std::string joinPath(const std::string& parent, const std::string& segmentName) {
    return parent.empty() ? segmentName : parent + "/" + segmentName;
}

std::string displayPath(const std::string& path) { return path.empty() ? "(root)" : path; }

void applyCommonFields(Node& node, LayoutReader& r) {
    if (auto v = r.string("name")) node.setName(*v);
    if (auto v = r.integer("tag")) node.setTag(*v);
    if (auto v = r.vec2("anchor")) node.setAnchorPoint(*v);
    if (auto v = r.size("size")) node.setContentSize(*v);
    if (auto v = r.vec2("position")) node.setPosition(*v);
    if (auto v = r.scale("scale")) node.setScale(v->x, v->y);
    if (auto v = r.rotation("rotation")) node.setRotation3D(*v);
    if (auto v = r.integer("opacity")) {
        // Checked before the cast, where 300 would wrap to 44.
        if (*v < 0 || *v > 255) {
            r.warn("\"opacity\" should be 0..255; ignored");
        } else {
            node.setOpacity(static_cast<std::uint8_t>(*v));
        }
    }
    if (auto v = r.color("color")) node.setColor(*v);
    if (auto v = r.boolean("visible")) node.setVisible(*v);
    if (auto v = r.integer("z")) node.setLocalZOrder(*v);
    if (auto v = r.boolean("cascadeOpacity")) node.setCascadeOpacityEnabled(*v);
    if (auto v = r.boolean("cascadeColor")) node.setCascadeColorEnabled(*v);
}

Node* buildNode(const json& object, const LayoutLog& log, const std::string& path, int depth);

void buildChildren(Node& node, const LayoutKind& kind, LayoutReader& r, const std::string& path, int depth) {
    const json* children = r.raw("children");
    if (!children) return;
    if (!children->is_array()) {
        r.warn("\"children\" should be a list of nodes; ignored");
        return;
    }
    // The root has depth 0, so nodes at depth 64 are still built and only their children are
    // dropped.
    if (depth >= kMaxDepth) {
        r.warn("nested deeper than " + std::to_string(kMaxDepth) + " levels; children skipped");
        return;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        const json& childObject = (*children)[i];
        const std::string name = jsonString(childObject, "name").value_or("");
        const std::string childPath = joinPath(path, segment(name, i));
        Node* child = buildNode(childObject, r.log(), childPath, depth + 1);
        // A skipped entry still uses up its index, so later "#index" names keep matching the file.
        if (!child) continue;
        // The child has already read its own "z", so its order is known when it is attached.
        if (kind.adopt) {
            kind.adopt(node, child, child->getLocalZOrder());
        } else {
            node.addChild(child, child->getLocalZOrder());
        }
    }
}

Node* buildNode(const json& object, const LayoutLog& log, const std::string& path, int depth) {
    if (!object.is_object()) {
        log.line("node \"" + displayPath(path) + "\": not a JSON object; skipped");
        return nullptr;
    }
    LayoutReader r(object, log, displayPath(path));
    const std::string kindName = r.string("kind").value_or("Node");
    const LayoutKind* kind = findLayoutKind(kindName);
    const bool known = kind != nullptr;
    if (!known) {
        r.warn("unknown kind \"" + kindName + "\"; loaded as a plain Node");
        kind = findLayoutKind("Node");
    }
    Node* node = kind->make(r);
    if (!node) return nullptr;
    applyCommonFields(*node, r);
    buildChildren(*node, *kind, r, path, depth);
    // Must come before the unknown-key check, since finish reads keys too, such as "currentPage".
    if (kind->finish) kind->finish(*node, r);
    // An unknown kind's own fields are not ours to judge.
    if (known) r.reportUnknownKeys();
    return node;
}

} // namespace

Node* LayoutLoader::load(const std::string& fileName, LayoutReport* report) {
    const FileUtils& files = FileUtils::getInstance();
    // Looked up first so that a missing file is reported as such and not as bad JSON.
    if (files.fullPathForFilename(fileName).empty()) {
        if (report) *report = {};
        return emptyStandIn(LayoutLog(fileName, report ? &report->problems : nullptr), "file not found");
    }
    return loadFromString(files.getStringFromFile(fileName), fileName, report);
}

Node* LayoutLoader::loadFromString(const std::string& text, const std::string& fileName, LayoutReport* report) {
    // Cleared before any line is logged; clearing later would lose lines already written to
    // problems.
    if (report) *report = {};
    const LayoutLog log(fileName, report ? &report->problems : nullptr);
    std::string error;
    // The readers keep references into doc, so it has to live until the tree is built.
    const json doc = parseJsonText(text, true, error);
    if (doc.is_discarded()) return emptyStandIn(log, "not valid JSON (" + error + ")");
    // A top-level array or number ends up at end() too and is reported as having no root.
    auto rootObject = doc.is_object() ? doc.find("root") : doc.end();
    if (rootObject == doc.end()) return emptyStandIn(log, "no \"root\" node");
    Node* root = buildNode(*rootObject, log, "", 0);
    if (!root) return emptyStandIn(log, "the root is not a node");
    // Set even when single nodes or fields below the root were logged as problems.
    if (report) report->loaded = true;
    return root;
}

// dynamic_cast also succeeds for a base class: a PageView is a ClippingPanel and a ProgressBar is
// a LoadingBar, so testing the base first would return the wrong name. A new class goes above its
// base.
std::string LayoutLoader::kindOf(const Node& node) {
    // Most derived first.
    if (dynamic_cast<const ui::PageView*>(&node)) return "PageView";
    if (dynamic_cast<const ui::ClippingPanel*>(&node)) return "ClippingPanel";
    if (dynamic_cast<const ui::ProgressBar*>(&node)) return "ProgressBar";
    if (dynamic_cast<const ui::LoadingBar*>(&node)) return "LoadingBar";
    if (dynamic_cast<const ui::Button*>(&node)) return "Button";
    if (dynamic_cast<const ui::TextAtlas*>(&node)) return "TextAtlas";
    if (dynamic_cast<const ui::Text*>(&node)) return "Text";
    if (dynamic_cast<const ui::ImageView*>(&node)) return "ImageView";
    if (dynamic_cast<const ui::Widget*>(&node)) return "Widget";
    if (dynamic_cast<const Sprite*>(&node)) return "Sprite";
    return "Node";
}

// Uses the same helpers as the loader, so the path equals the one in the log when index is the
// child's position in the file's list.
std::string LayoutLoader::childPath(const std::string& parentPath, const Node& child, std::size_t index) {
    return joinPath(parentPath, segment(child.getName(), index));
}

} // namespace engine
