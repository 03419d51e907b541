#pragma once

#include <string>

// The score label rolls toward the score instead of jumping: each frame it
// covers four times the gap left at the last gain per second, at least one
// point, and lands exactly on the score without passing it.
int rollDisplayedScore(int displayedScore, int score, int scoreGap, float dt);

// The label text: at least six digits, zero-padded; never negative.
std::string formatScore(int displayedScore);
