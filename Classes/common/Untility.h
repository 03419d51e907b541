#pragma once

// The game's shared free functions. Each group names the concern it serves.

#include "engine/base/Types.h"

#include <string>
#include <vector>

// --- Text ---

// Splits `text` at any character of `separators`; a run of separators counts
// as one. A leading separator gives one empty first piece, trailing separators
// give nothing, and "" gives one empty piece.
std::vector<std::string> StrSplit(const std::string& text, const std::string& separators);

// --- Geometry ---
// Both use 3.14159 rather than the full-precision pi, so angles and offsets
// agree with the ones the charts and layouts were tuned with.

// The direction of `v` in degrees, counter-clockwise from +x, from about -180 to 180.
float GetAngleForVec2(const engine::Vec2& v);
// The offset of `distance` in the direction `angle` (degrees, counter-clockwise from +x).
engine::Vec2 GetVec2ForAngleAndDistance(float angle, float distance);

// --- Pictures (spriteToGrey) ---
