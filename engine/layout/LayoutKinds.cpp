#include "engine/layout/LayoutKinds.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"

#include <array>

namespace engine {
namespace {

// A picture the frame cache does not know is logged here, where the file
// and the node are known; the node still loads and simply shows nothing.
std::string frameField(LayoutReader& r, const char* key) {
    auto name = r.string(key);
    if (!name || name->empty()) return {};
    if (!SpriteFrameCache::getInstance().hasSpriteFrame(*name)) {
        r.warn("missing sprite frame \"" + *name + "\" (" + key + ")");
    }
    return *name;
}

void applyWidgetFields(ui::Widget& w, LayoutReader& r) {
    if (auto v = r.boolean("touchEnabled")) w.setTouchEnabled(*v);
    if (auto v = r.boolean("swallowTouches")) w.setSwallowTouches(*v);
}

// Enabled and bright come last: enabling also sets the look.
void applyWidgetState(ui::Widget& w, LayoutReader& r) {
    if (auto v = r.boolean("enabled")) w.setEnabled(*v);
    if (auto v = r.boolean("bright")) w.setBright(*v);
}

Node* makeNode(LayoutReader&) { return Node::create(); }

Node* makeSprite(LayoutReader& r) {
    Sprite* sprite = Sprite::create();
    const std::string frame = frameField(r, "frame");
    if (!frame.empty()) sprite->setSpriteFrame(frame);
    if (auto v = r.boolean("flipX")) sprite->setFlippedX(*v);
    if (auto v = r.boolean("flipY")) sprite->setFlippedY(*v);
    return sprite;
}

Node* makeButton(LayoutReader& r) {
    ui::Button* button = ui::Button::create();
    applyWidgetFields(*button, r);
    if (auto v = r.boolean("scale9")) button->setScale9Enabled(*v);
    if (auto v = r.rect("capInsets")) button->setCapInsets(*v);
    const std::string normal = frameField(r, "normal");
    const std::string pressed = frameField(r, "pressed");
    const std::string disabled = frameField(r, "disabled");
    button->loadTextures(normal, pressed, disabled);
    applyWidgetState(*button, r);
    return button;
}

const std::array kKinds{
    LayoutKind{"Node", makeNode},
    LayoutKind{"Sprite", makeSprite},
    LayoutKind{"Button", makeButton},
};

} // namespace

const LayoutKind* findLayoutKind(const std::string& name) {
    for (const LayoutKind& kind : kKinds) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

} // namespace engine
