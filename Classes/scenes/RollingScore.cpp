/*
 * Both functions are stateless: the caller keeps the displayed score and passes the last result
 * back in on the next frame.
 */
#include "scenes/RollingScore.h"

#include <cstdio>

int rollDisplayedScore(int displayedScore, int score, int scoreGap, float dt) {
    if (displayedScore == score) return displayedScore;
    // The cast drops the fraction: at dt 0.016 a gap of 100 gives 6, while a gap of 10 gives 0,
    // which is raised to 1 below.
    int step = static_cast<int>(static_cast<double>(scoreGap) * static_cast<double>(dt) * 4.0);
    if (displayedScore > score && step >= 0) step = -1;
    if (displayedScore < score && step <= 0) step = 1;
    // Added in 64 bits, so a large step cannot overflow before it is limited to the score.
    const long long stepped = static_cast<long long>(displayedScore) + step;
    const bool passes = (displayedScore < score && stepped > score) || (displayedScore > score && stepped < score);
    int shown = passes ? score : static_cast<int>(stepped);
    return shown < 0 ? 0 : shown;
}

std::string formatScore(int displayedScore) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", displayedScore < 0 ? 0 : displayedScore);
    return text;
}
