/*
 * Builds small scenes from pictures computed in memory, so the renderer can be checked without any
 * art files. A table maps each scene name to a list of functions, and each function hangs one
 * finished node under the parent it is given. Both the list of names and the scene factory read
 * that table, so a new entry shows up in both. Positions, sizes and most colours come from the
 * constants in the header, which pixel probes also use, so a piece should be moved there and not
 * here.
 */
#include "platform/headless/RenderTestScenes.h"

#include "engine/platform/FileUtils.h"
#include "engine/renderer/ShaderCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ClippingPanel.h"

#include <functional>
#include <map>

namespace sim {

using namespace engine;
using namespace test_scene;

namespace test_scene {

// Returns the first of three places where the file is found; an empty path means that place has
// none.
std::string labelFontFile() {
    auto& files = FileUtils::getInstance();
    for (const char* name : {"calibri.ttf", "fonts/calibri.ttf", "res/fonts/calibri.ttf"}) {
        std::string path = files.fullPathForFilename(name);
        if (!path.empty()) return path;
    }
    // The label logs that it cannot open it and draws nothing.
    return "calibri.ttf";
}

} // namespace test_scene

namespace {

// --- Pictures made in code ---

using PixelFn = std::function<Color3B(int x, int y)>;

// Calls `pixel` once for each position, row by row, and registers the result in the frame cache
// under `name`. "test_red.png" is made by two pieces, so a name must stand for the same picture
// wherever it is used.
SpriteFrame* makeFrame(const std::string& name, int width, int height, const PixelFn& pixel) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color3B c = pixel(x, y);
            // Four bytes a pixel and no padding between rows: in a picture 30 wide, pixel (2, 1)
            // starts at byte (1 * 30 + 2) * 4 = 128.
            std::uint8_t* p = &pixels[static_cast<std::size_t>(y * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    Texture2D* texture = Texture2D::createWithPixels(name, width, height, std::move(pixels));
    auto size = Size{static_cast<float>(width), static_cast<float>(height)};
    SpriteFrame* frame = SpriteFrame::create(texture, {{0, 0}, size}, false, {0, 0}, size);
    SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
    return frame;
}

SpriteFrame* solidFrame(const std::string& name, int size, Color3B color) {
    return makeFrame(name, size, size, [color](int, int) { return color; });
}

// --- The pieces ---

void addSprite(Node* parent) {
    Sprite* sprite = Sprite::createWithSpriteFrame(solidFrame("test_red.png", 100, kSpriteColor));
    sprite->setPosition(kSpriteCentre);
    sprite->setName("sprite");
    parent->addChild(sprite);
}

void addRotatedSprite(Node* parent) {
    Sprite* sprite = Sprite::createWithSpriteFrame(solidFrame("test_white.png", 100, Color3B::white()));
    sprite->setPosition(kRotatedCentre);
    sprite->setRotation(45.0f);
    sprite->setColor(kRotatedTint);
    sprite->setName("rotated");
    parent->addChild(sprite);
}

void addPanel(Node* parent) {
    SpriteFrame* frame = makeFrame("test_panel.png", 30, 30, [](int x, int y) {
        // Columns and rows 10 to 19 form the centre. The cap insets below name the same square, so
        // the two must change together.
        bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
        return border ? kPanelBorder : kPanelCentre;
    });
    Scale9Sprite* panel = Scale9Sprite::create();
    panel->setSpriteFrame(frame);
    // Origin and size of the part that stretches. The corners stay 10 × 10, so in the 300 × 150
    // panel the yellow centre grows to 280 × 130.
    panel->setCapInsets({{10, 10}, {10, 10}});
    panel->setContentSize(kPanelSize);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(kPanelOrigin);
    panel->setName("nineslice");
    parent->addChild(panel);
}

void addClip(Node* parent) {
    ui::ClippingPanel* panel = ui::ClippingPanel::create();
    panel->setAnchorPoint({0, 0});
    panel->setContentSize(kClipSize);
    panel->setPosition(kClipOrigin);
    panel->setName("clip");
    // Only the width overshoots, so the cut falls on the panel's right edge, at x = 960 + 200 =
    // 1160.
    LayerColor* child =
        LayerColor::create({kClipChild.r, kClipChild.g, kClipChild.b, 255}, kClipSize.width * 2, kClipSize.height);
    panel->addChild(child);
    parent->addChild(panel);
}

void addCard(Node* parent) {
    Sprite* card = Sprite::createWithSpriteFrame(solidFrame("test_card.png", static_cast<int>(kCardSize), kCardColor));
    card->setPosition(kCardCentre);
    card->setRotation3D({0.0f, kCardTurn, 0.0f});
    card->setName("card");
    parent->addChild(card);
}

void addGreySprite(Node* parent) {
    Sprite* sprite = Sprite::createWithSpriteFrame(solidFrame("test_red.png", 100, kSpriteColor));
    sprite->setPosition(kGreyCentre);
    sprite->setName("grey");
    // The picture is the same as in addSprite, so only the shader program makes the two sprites
    // differ.
    sprite->setShaderProgram(ShaderCache::getInstance().getGreyProgram());
    parent->addChild(sprite);
}

void addLabel(Node* parent) {
    Label* label = Label::createWithTTF(kLabelText, labelFontFile(), kLabelFontSize);
    label->setPosition(kLabelCentre);
    label->setName("label");
    parent->addChild(label);
}

void addNumber(Node* parent) {
    // The label below finds this strip by its name, so the frame must be registered first. Column
    // 65 belongs to digit 65 / 20 = 3.
    makeFrame("test_digits.png", kDigitWidth * 10, kDigitHeight,
              [](int x, int) { return digitColor(x / kDigitWidth); });
    LabelAtlas* number = LabelAtlas::create(kNumberText, "test_digits.png", kDigitWidth, kDigitHeight, '0');
    number->setPosition(kNumberOrigin);
    number->setName("number");
    parent->addChild(number);
}

using Piece = void (*)(Node*);

// Built on the first call and shared after that. The map keeps its keys sorted, so names come out
// alphabetically with "all" first. A new piece has to be added to the "all" list by hand as well.
const std::map<std::string, std::vector<Piece>>& sceneTable() {
    static const std::map<std::string, std::vector<Piece>> table = {
        {"all", {addSprite, addRotatedSprite, addPanel, addClip, addCard, addGreySprite, addLabel, addNumber}},
        {"sprite", {addSprite}},
        {"rotated", {addRotatedSprite}},
        {"nineslice", {addPanel}},
        {"clip", {addClip}},
        {"card", {addCard}},
        {"grey", {addGreySprite}},
        {"label", {addLabel}},
        {"number", {addNumber}},
    };
    return table;
}

} // namespace

std::vector<std::string> renderTestSceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, pieces] : sceneTable()) names.push_back(name);
    return names;
}

Scene* createRenderTestScene(const std::string& name) {
    auto it = sceneTable().find(name);
    if (it == sceneTable().end()) return nullptr;
    Scene* scene = Scene::create();
    // Added before the pieces so that it lies behind them.
    scene->addChild(LayerColor::create({kBackground.r, kBackground.g, kBackground.b, 255}, 1280.0f, 720.0f));
    for (Piece piece : it->second) piece(scene);
    return scene;
}

} // namespace sim
