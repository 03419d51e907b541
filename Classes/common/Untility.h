#pragma once

// The game's shared free functions. Each group names the concern it serves.

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

// --- Text ---

// Splits `text` at any character of `separators`; a run of separators counts
// as one. A leading separator gives one empty first piece, trailing separators
// give nothing, and "" gives one empty piece.
std::vector<std::string> StrSplit(const std::string& text, const std::string& separators);

// Every byte through the C library's upper-case mapping: a-z become A-Z,
// other bytes (those of multi-byte characters too) stay as they are.
std::string toUpper(const std::string& text);

// --- Geometry ---
// Both use 3.14159 rather than the full-precision pi, so angles and offsets
// agree with the ones the charts and layouts were tuned with.

// The direction of `v` in degrees, counter-clockwise from +x, from about -180 to 180.
float GetAngleForVec2(const engine::Vec2& v);
// The offset of `distance` in the direction `angle` (degrees, counter-clockwise from +x).
engine::Vec2 GetVec2ForAngleAndDistance(float angle, float distance);

// --- Pictures ---

// Draws `node` in grey from now on: an image view's picture or a sprite; any
// other node is left alone. Without a GL context (headless) it logs and does
// nothing. Implemented in SpriteToGrey.cpp.
void spriteToGrey(engine::Node* node);
