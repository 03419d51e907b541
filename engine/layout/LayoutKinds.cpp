/*
 * Turns the "kind" of a layout node into an engine node. findLayoutKind looks the name up in a
 * fixed table, and the entry's make function creates the node and reads that kind's own fields
 * through a LayoutReader. The fields shared by all nodes are left to the loader, which applies
 * them after make returns, then loads the children and calls the adopt and finish hooks where an
 * entry has them. An absent or rejected field comes back empty from the reader, so optional
 * settings keep their defaults.
 */
#include "engine/layout/LayoutKinds.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <array>
#include <optional>

namespace engine {
namespace {

// A picture the frame cache does not know is logged here, where the file
// and the node are known; the node still loads and simply shows nothing.
std::string frameField(LayoutReader& r, const char* key) {
    // A value that is not a string was already logged by the reader and arrives here as absent; an
    // empty name counts as no picture and is not logged.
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
    // All three go in together, with an empty string for a state that has no usable picture.
    button->loadTextures(normal, pressed, disabled);
    applyWidgetState(*button, r);
    return button;
}

// Empty means keep the text's own alignment. The comparison is exact, so "Left" is logged and
// ignored.
std::optional<TextHAlignment> alignmentNamed(LayoutReader& r) {
    auto name = r.string("hAlign");
    if (!name) return std::nullopt;
    if (*name == "left") return TextHAlignment::Left;
    if (*name == "center") return TextHAlignment::Center;
    if (*name == "right") return TextHAlignment::Right;
    r.warn("\"hAlign\" should be \"left\", \"center\" or \"right\"; ignored");
    return std::nullopt;
}

Node* makeText(LayoutReader& r) {
    auto font = r.string("font");
    // Only a warning: the text is still created, with an empty font name, so its common fields and
    // children are kept.
    if (!font || font->empty()) r.warn("a Text needs a \"font\"; it shows nothing");
    auto* text =
        ui::Text::create(r.string("text").value_or(""), font.value_or(""), r.number("fontSize").value_or(20.0f));
    applyWidgetFields(*text, r);
    if (auto v = alignmentNamed(r)) text->setTextHorizontalAlignment(*v);
    applyWidgetState(*text, r);
    return text;
}

// size() counts bytes, and the JSON strings are UTF-8, so a single character outside ASCII, which
// takes two bytes or more, also gets the warning and '0'.
char startCharOf(LayoutReader& r) {
    auto start = r.string("startChar");
    if (!start) return '0';
    if (start->size() != 1) {
        r.warn("\"startChar\" should be one character; \"0\" used");
        return '0';
    }
    return (*start)[0];
}

Node* makeTextAtlas(LayoutReader& r) {
    const std::string charMap = r.string("charMap").value_or("");
    // The map may be a sprite frame or a file, so the warning needs both lookups to fail.
    if (charMap.empty()) {
        r.warn("a TextAtlas needs a \"charMap\"; it shows nothing");
    } else if (!SpriteFrameCache::getInstance().hasSpriteFrame(charMap) &&
               !FileUtils::getInstance().isFileExist(charMap)) {
        r.warn("missing character map \"" + charMap + "\"");
    }
    const int width = r.integer("itemWidth").value_or(0);
    const int height = r.integer("itemHeight").value_or(0);
    // An absent size becomes 0 and is caught here too. The atlas is still created with the values
    // as read.
    if (width <= 0 || height <= 0) r.warn("\"itemWidth\" and \"itemHeight\" should be above 0");
    auto* atlas = ui::TextAtlas::create(r.string("text").value_or(""), charMap, width, height, startCharOf(r));
    applyWidgetFields(*atlas, r);
    applyWidgetState(*atlas, r);
    return atlas;
}

std::optional<ui::LoadingBar::Direction> directionNamed(LayoutReader& r) {
    auto name = r.string("direction");
    if (!name) return std::nullopt;
    if (*name == "left") return ui::LoadingBar::Direction::Left;
    if (*name == "right") return ui::LoadingBar::Direction::Right;
    r.warn("\"direction\" should be \"left\" or \"right\"; ignored");
    return std::nullopt;
}

// Shared by both bar kinds. It leaves applyWidgetState to the caller because a ProgressBar still
// has its background to load, and the state must come last.
void applyBarFields(ui::LoadingBar& bar, LayoutReader& r) {
    applyWidgetFields(bar, r);
    if (auto v = r.boolean("scale9")) bar.setScale9Enabled(*v);
    if (auto v = r.rect("capInsets")) bar.setCapInsets(*v);
    bar.loadTexture(frameField(r, "frame"));
    if (auto v = directionNamed(r)) bar.setDirection(*v);
    if (auto v = r.number("percent")) bar.setPercent(*v);
}

Node* makeLoadingBar(LayoutReader& r) {
    auto* bar = ui::LoadingBar::create();
    applyBarFields(*bar, r);
    applyWidgetState(*bar, r);
    return bar;
}

Node* makeProgressBar(LayoutReader& r) {
    auto* bar = ui::ProgressBar::create();
    applyBarFields(*bar, r);
    if (auto v = r.boolean("backgroundScale9")) bar->setBackgroundScale9Enabled(*v);
    if (auto v = r.rect("backgroundCapInsets")) bar->setBackgroundCapInsets(*v);
    bar->loadBackgroundTexture(frameField(r, "background"));
    applyWidgetState(*bar, r);
    return bar;
}

Node* makeImageView(LayoutReader& r) {
    auto* image = ui::ImageView::create();
    applyWidgetFields(*image, r);
    if (auto v = r.boolean("scale9")) image->setScale9Enabled(*v);
    if (auto v = r.rect("capInsets")) image->setCapInsets(*v);
    image->loadTexture(frameField(r, "frame"));
    applyWidgetState(*image, r);
    return image;
}

void applyPanelFields(ui::ClippingPanel& panel, LayoutReader& r) {
    applyWidgetFields(panel, r);
    if (auto v = r.boolean("clipping")) panel.setClippingEnabled(*v);
    auto color = r.color("backgroundColor");
    const std::optional<int> opacityField = r.integer("backgroundOpacity");
    bool hasOpacity = opacityField.has_value();
    // With no usable opacity a given color is opaque; with no color the background is white. So an
    // opacity of 128 alone gives white at 128, a color with an opacity of 300 gives that color at
    // 255, and 300 alone sets no background color.
    int opacity = opacityField.value_or(255);
    if (hasOpacity && (opacity < 0 || opacity > 255)) {
        r.warn("\"backgroundOpacity\" should be 0..255; ignored");
        hasOpacity = false;
        opacity = 255;
    }
    if (color || hasOpacity) {
        panel.setBackgroundColor(color.value_or(Color3B::white()), static_cast<std::uint8_t>(opacity));
    }
    if (auto v = r.boolean("backgroundScale9")) panel.setBackgroundImageScale9Enabled(*v);
    if (auto v = r.rect("backgroundCapInsets")) panel.setBackgroundImageCapInsets(*v);
    const std::string image = frameField(r, "backgroundImage");
    if (!image.empty()) panel.setBackgroundImage(image);
}

Node* makeClippingPanel(LayoutReader& r) {
    auto* panel = ui::ClippingPanel::create();
    applyPanelFields(*panel, r);
    applyWidgetState(*panel, r);
    return panel;
}

Node* makePageView(LayoutReader& r) {
    auto* view = ui::PageView::create();
    applyPanelFields(*view, r);
    if (auto v = r.number("swipeThreshold")) view->setSwipeThreshold(*v);
    if (auto v = r.number("scrollDuration")) view->setScrollDuration(*v);
    applyWidgetState(*view, r);
    return view;
}

// Adds a child as a page in place of addChild. addPage is given no z-order, so the order is set on
// the child first. The cast holds because only the PageView entry, whose make returns a PageView,
// names this hook.
void adoptPage(Node& parent, Node* child, int localZOrder) {
    child->setLocalZOrder(localZOrder);
    static_cast<ui::PageView&>(parent).addPage(child);
}

// "currentPage" can only be checked once the pages are in. Pages count from 0: with three pages 0
// to 2 are accepted, while 3 and -1 are logged and ignored, and a view without pages accepts none.
void finishPageView(Node& node, LayoutReader& r) {
    auto& view = static_cast<ui::PageView&>(node);
    auto page = r.integer("currentPage");
    if (!page) return;
    if (*page < 0 || static_cast<std::size_t>(*page) >= view.getPageCount()) {
        r.warn("\"currentPage\" " + std::to_string(*page) + " is not one of its " +
               std::to_string(view.getPageCount()) + " pages; ignored");
        return;
    }
    view.setCurrentPageIndex(*page);
}

// Hooks left out are null, which the loader tests for. "Node" must stay in the table, since the
// loader relies on finding it when a kind is unknown.
const std::array kKinds{
    LayoutKind{"Node", makeNode},
    LayoutKind{"Sprite", makeSprite},
    LayoutKind{"Button", makeButton},
    LayoutKind{"Text", makeText},
    LayoutKind{"TextAtlas", makeTextAtlas},
    LayoutKind{"LoadingBar", makeLoadingBar},
    LayoutKind{"ProgressBar", makeProgressBar},
    LayoutKind{"ImageView", makeImageView},
    LayoutKind{"ClippingPanel", makeClippingPanel},
    LayoutKind{"PageView", makePageView, adoptPage, finishPageView},
};

} // namespace

// Exact, case-sensitive search. The result points into the static table, so it stays valid and the
// caller does not own it.
const LayoutKind* findLayoutKind(const std::string& name) {
    for (const LayoutKind& kind : kKinds) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

} // namespace engine
