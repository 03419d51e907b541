#pragma once

#include "engine/renderer/Image.h"

#include <optional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One line of UTF-8 text in white, anti-aliased, premultiplied; its size is
// the font's advance width of the text by the font's line height, the same
// box measureText gives. None for empty text or a font failure (logged once).
std::optional<Image> rasterizeText(TTF_Font* font, const std::string& text);

// The box rasterizeText would fill, without drawing anything.
bool measureText(TTF_Font* font, const std::string& text, int& width, int& height);

} // namespace engine
