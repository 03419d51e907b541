#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace sim {

// The renderer's own scenes, built from pictures made in code (no art
// needed), on a 1280 × 720 design area; for screenshots, drawing tests and
// benchmarks, never in the game. "all" holds every piece at once; the
// others hold one piece each, at the same place as in "all". Each piece's
// node is named after its scene ("sprite", "card", ...).
std::vector<std::string> renderTestSceneNames();
// None for an unknown name.
engine::Scene* createRenderTestScene(const std::string& name);

// Where the pieces stand, for pixel probes (design coordinates, y up).
namespace test_scene {

inline constexpr engine::Color3B kBackground{24, 28, 36};

// A red 100 × 100 sprite.
inline constexpr engine::Vec2 kSpriteCentre{160.0f, 560.0f};
inline constexpr engine::Color3B kSpriteColor{230, 40, 40};

// A white 100 × 100 sprite tinted green and turned 45°.
inline constexpr engine::Vec2 kRotatedCentre{400.0f, 560.0f};
inline constexpr engine::Color3B kRotatedTint{40, 220, 60};

// A 30 × 30 picture with a 10-pixel blue border round a yellow centre, cap
// insets 10 on every side, stretched to 300 × 150 (bottom-left corner given).
inline constexpr engine::Vec2 kPanelOrigin{600.0f, 485.0f};
inline constexpr engine::Size kPanelSize{300.0f, 150.0f};
inline constexpr engine::Color3B kPanelBorder{40, 80, 230};
inline constexpr engine::Color3B kPanelCentre{240, 220, 40};

// A 200 × 100 clipping panel whose magenta child is 400 wide: the right half
// of the child must not show.
inline constexpr engine::Vec2 kClipOrigin{960.0f, 510.0f};
inline constexpr engine::Size kClipSize{200.0f, 100.0f};
inline constexpr engine::Color3B kClipChild{220, 40, 200};

// A cyan 200 × 200 card turned 60° about the vertical axis.
inline constexpr engine::Vec2 kCardCentre{640.0f, 220.0f};
inline constexpr float kCardSize = 200.0f;
inline constexpr float kCardTurn = -60.0f;
inline constexpr engine::Color3B kCardColor{40, 220, 230};

// A red sprite drawn through a grey shader program.
inline constexpr engine::Vec2 kGreyCentre{160.0f, 380.0f};

// White text, size 48, centred here.
inline constexpr engine::Vec2 kLabelCentre{250.0f, 150.0f};
inline constexpr const char* kLabelText = "Tessavo 123";
inline constexpr float kLabelFontSize = 48.0f;

// A number label from a strip of ten 20 × 30 cells, digit d filled with
// digitColor(d); its bottom-left corner here.
inline constexpr engine::Vec2 kNumberOrigin{960.0f, 150.0f};
inline constexpr const char* kNumberText = "3907";
inline constexpr int kDigitWidth = 20;
inline constexpr int kDigitHeight = 30;
constexpr engine::Color3B digitColor(int digit) {
    return {static_cast<std::uint8_t>(40 + 20 * digit), static_cast<std::uint8_t>(200 - 15 * digit),
            static_cast<std::uint8_t>(digit % 2 ? 220 : 60)};
}

// The font the label uses: the game's "calibri.ttf" from the resources.
std::string labelFontFile();

} // namespace test_scene
} // namespace sim
