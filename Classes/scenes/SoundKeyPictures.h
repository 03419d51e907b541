#pragma once

#include "engine/base/Types.h"

// Sprite frame names of the note's pictures, shared by its construction,
// stage timeline, lighting and hit effects.
namespace sound_key_pictures {

inline constexpr const char* kTapDark = "game_sound_dark_button.png";
inline constexpr const char* kTapLight = "game_sound_light_button.png";
inline constexpr const char* kSlideDark = "game_sound_dark_slide_button.png";
inline constexpr const char* kSlideLight = "game_sound_light_slide_button.png";
inline constexpr const char* kSlideArrow = "game_sound_light_slide_button_arrow.png";
inline constexpr const char* kLinkDarkButton = "game_link_dark_button.png";
inline constexpr const char* kLinkLightButton = "game_link_light_button.png";
inline constexpr const char* kLinkDarkLine = "game_link_dark_line.png";
inline constexpr const char* kLinkLightLine = "game_link_light_line.png";
// The armature played where a hit note was.
inline constexpr const char* kHitEffectArmature = "soundButtonEffect";

// The line picture stretches only between its rounded ends.
inline const engine::Rect kLinkLineCapInsets{{12.0f, 0.0f}, {47.0f, 59.0f}};

} // namespace sound_key_pictures
