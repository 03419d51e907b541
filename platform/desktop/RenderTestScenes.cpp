/*
 * Builds small named scenes for checking what the renderer draws, with pictures made in code, so
 * apart from the label's font they need no asset files. Each add function makes one piece, places
 * it by the constants in test_scene and adds it to the parent it is given. sceneTable maps a scene
 * name to its list of such functions, and createRenderTestScene runs that list over a plain
 * background. The frames go into the shared SpriteFrameCache under "test_" names.
 */
#include "platform/desktop/RenderTestScenes.h"

#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <new>

namespace desktop {

using namespace engine;
using namespace test_scene;

namespace test_scene {

// The first name that resolves wins; the system font is the fallback when none does.
std::string labelFontFile() {
    auto& files = FileUtils::getInstance();
    for (const char* name : {"calibri.ttf", "fonts/calibri.ttf", "res/fonts/calibri.ttf"}) {
        std::string path = files.fullPathForFilename(name);
        if (!path.empty()) return path;
    }
    return "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf";
}

} // namespace test_scene

namespace {

// --- Pictures made in code ---

using PixelFn = std::function<Color3B(int x, int y)>;

// Calls `pixel` once per pixel, row by row, and writes opaque RGBA. The frame covers the whole
// texture with no rotation, offset or trimming, and is also registered under `name`, so that code
// can find it by name later.
SpriteFrame* makeFrame(const std::string& name, int width, int height, const PixelFn& pixel) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color3B c = pixel(x, y);
            // Four bytes per pixel: in a picture 30 wide, pixel (2, 1) starts at byte (30 + 2) × 4
            // = 128.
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

// --- A clipping panel: its children show only inside its content box ---

class ClipPanel : public Node {
public:
    static ClipPanel* create(const Size& size) {
        auto* panel = new (std::nothrow) ClipPanel();
        if (!panel) return nullptr;
        panel->setContentSize(size);
        // Hands the reference to the autorelease pool, so the caller must add the panel to a
        // parent to keep it.
        panel->autorelease();
        return panel;
    }

    void visit(Renderer& renderer, const DrawState& parentState) override {
        // Leaves before the clip is pushed, so pushes and pops stay paired.
        if (!isVisible()) return;
        // Used for the clip alone; Node::visit gets the parent's state unchanged.
        Mat4 toWorld = parentState.transform * getNodeToParentTransform();
        glm::vec4 a = toWorld * glm::vec4(0, 0, 0, 1);
        glm::vec4 b = toWorld * glm::vec4(getContentSize().width, getContentSize().height, 0, 1);
        // Two opposite corners give the box, which fits a panel whose sides stay parallel to the
        // axes. The minimum and absolute value handle a mirrored panel: corners at x 100 and 50
        // give origin 50 and width 50.
        Rect world{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
        renderer.pushClip(world);
        Node::visit(renderer, parentState);
        renderer.popClip();
    }
};

// --- The pieces ---

constexpr const char* kGreyFragment = R"(varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

void addSprite(Node* parent) {
    Sprite* sprite = Sprite::createWithSpriteFrame(solidFrame("test_red.png", 100, kSpriteColor));
    sprite->setPosition(kSpriteCentre);
    sprite->setName("sprite");
    parent->addChild(sprite);
}

void addRotatedSprite(Node* parent) {
    Sprite* sprite = Sprite::createWithSpriteFrame(solidFrame("test_white.png", 100, Color3B::white()));
    // The picture is white so that the tint alone sets the colour seen.
    sprite->setPosition(kRotatedCentre);
    sprite->setRotation(45.0f);
    sprite->setColor(kRotatedTint);
    sprite->setName("rotated");
    parent->addChild(sprite);
}

void addPanel(Node* parent) {
    SpriteFrame* frame = makeFrame("test_panel.png", 30, 30, [](int x, int y) {
        // Pixels 10 to 19 in both directions form the centre and the rest is border, so the
        // colours change exactly where the cap insets below cut the picture.
        bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
        return border ? kPanelBorder : kPanelCentre;
    });
    Scale9Sprite* panel = Scale9Sprite::create();
    panel->setSpriteFrame(frame);
    panel->setCapInsets({{10, 10}, {10, 10}});
    panel->setContentSize(kPanelSize);
    // Anchored at its lower left corner, so kPanelOrigin is that corner and not the middle.
    panel->setAnchorPoint({0, 0});
    panel->setPosition(kPanelOrigin);
    panel->setName("nineslice");
    parent->addChild(panel);
}

void addClip(Node* parent) {
    ClipPanel* panel = ClipPanel::create(kClipSize);
    panel->setPosition(kClipOrigin);
    panel->setName("clip");
    // Twice as wide as the panel, so at least half of it lies outside the content box and would
    // show if clipping failed.
    LayerColor* child = LayerColor::create({kClipChild.r, kClipChild.g, kClipChild.b, 255}, kClipSize.width * 2,
                                           kClipSize.height);
    panel->addChild(child);
    parent->addChild(panel);
}

void addCard(Node* parent) {
    Sprite* card = Sprite::createWithSpriteFrame(solidFrame("test_card.png", static_cast<int>(kCardSize), kCardColor));
    card->setPosition(kCardCentre);
    // The turn is about the y axis alone, which takes the card out of the flat plane.
    card->setRotation3D({0.0f, kCardTurn, 0.0f});
    card->setName("card");
    parent->addChild(card);
}

void addGreySprite(Node* parent) {
    // Same name, size and colour as in addSprite, so in the "all" scene either frame serves for
    // both sprites; the shader makes the difference.
    Sprite* sprite = Sprite::createWithSpriteFrame(solidFrame("test_red.png", 100, kSpriteColor));
    sprite->setPosition(kGreyCentre);
    sprite->setName("grey");
    ShaderProgram* grey = ShaderProgram::createWithSources(
        "test grey", ShaderProgram::positionTextureColorVertexSource(), kGreyFragment);
    // Ties the shader's attribute names to the engine's fixed slots before the sprite gets the
    // program; without that, vertex data could reach the wrong inputs.
    grey->bindAttributeLocation(ShaderProgram::kAttribNamePosition, ShaderProgram::kAttribPosition);
    grey->bindAttributeLocation(ShaderProgram::kAttribNameColor, ShaderProgram::kAttribColor);
    grey->bindAttributeLocation(ShaderProgram::kAttribNameTexCoord, ShaderProgram::kAttribTexCoord);
    sprite->setShaderProgram(grey);
    parent->addChild(sprite);
}

void addLabel(Node* parent) {
    Label* label = Label::createWithTTF(kLabelText, labelFontFile(), kLabelFontSize);
    label->setPosition(kLabelCentre);
    label->setName("label");
    parent->addChild(label);
}

void addNumber(Node* parent) {
    // Draws a strip of ten flat cells. Integer division turns x into the digit, so the cell for 3
    // spans 3 × kDigitWidth up to just before 4 × kDigitWidth. The returned frame is not needed,
    // as the label below names the picture, which must therefore be registered first.
    makeFrame("test_digits.png", kDigitWidth * 10, kDigitHeight,
              [](int x, int) { return digitColor(x / kDigitWidth); });
    // '0' is the character of the first cell, so each digit's cell is its distance from '0'.
    LabelAtlas* number = LabelAtlas::create(kNumberText, "test_digits.png", kDigitWidth, kDigitHeight, '0');
    number->setPosition(kNumberOrigin);
    number->setName("number");
    parent->addChild(number);
}

using Piece = void (*)(Node*);

// Built on first use and then shared. A new piece needs its own entry and a place in "all", where
// the list order is the order in which pieces are added.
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

// The map is sorted, so names come out alphabetically ("all", "card", "clip" and so on), not in
// the order written in the table.
std::vector<std::string> renderTestSceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, pieces] : sceneTable()) names.push_back(name);
    return names;
}

Scene* createRenderTestScene(const std::string& name) {
    auto it = sceneTable().find(name);
    // An unknown name gives null, which the caller has to check.
    if (it == sceneTable().end()) return nullptr;
    Scene* scene = Scene::create();
    // Goes in first, as an opaque backdrop the size of the design area for the pieces added after
    // it.
    scene->addChild(LayerColor::create({kBackground.r, kBackground.g, kBackground.b, 255}, 1280.0f, 720.0f));
    for (Piece piece : it->second) piece(scene);
    return scene;
}

} // namespace desktop
