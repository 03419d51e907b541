#pragma once

// The game's shared free functions. Each group names the concern it serves.

#include <string>
#include <vector>

// --- Text ---

// Splits `text` at any character of `separators`; a run of separators counts
// as one. A leading separator gives one empty first piece, trailing separators
// give nothing, and "" gives one empty piece.
std::vector<std::string> StrSplit(const std::string& text, const std::string& separators);

// --- Geometry (GetAngleForVec2, GetVec2ForAngleAndDistance) ---

// --- Pictures (spriteToGrey) ---
