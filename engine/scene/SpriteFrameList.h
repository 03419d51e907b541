#pragma once

#include "engine/base/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// One frame of a sheet's frame list. `rect` is in sheet pixels from the top
// left; its size is the picture's upright size even when `rotated` (stored
// turned 90° clockwise, so it covers rect.height × rect.width of the sheet).
struct SpriteFrameEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset{0.0f, 0.0f}; // of the trimmed picture from the centre of sourceSize, y up
    Size sourceSize;         // before trimming
};

struct SpriteFrameList {
    std::string textureFileName; // from the metadata; may be empty
    std::vector<SpriteFrameEntry> frames;
};

// Reads the XML property list of a sprite sheet: "frames" maps each name to
// "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated" and "sourceSize"
// "{w,h}" (or the later "textureRect", "spriteOffset", "textureRotated" and
// "spriteSourceSize"); "metadata" names the picture in "textureFileName".
// None, with the reason in `error`, when the text is not such a list. A
// single frame that is malformed is skipped and named in `error`.
std::optional<SpriteFrameList> parseSpriteFrameList(const std::string& xml, std::string& error);

} // namespace engine
