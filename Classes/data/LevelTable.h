#pragma once

#include "data/LevelData.h"

#include <array>

inline constexpr int kLevelCount = 25;

// The songs in level order: level L is row L - 1.
const std::array<LevelData, kLevelCount>& levelTable();

// True for the level numbers 1 to kLevelCount.
bool isLevelNumber(int level);

// The row of a level number; nullptr (logged) when the number is out of range.
const LevelData* findLevelData(int level);
