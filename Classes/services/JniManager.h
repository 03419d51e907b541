#pragma once

#include <string>

// The native side's only way to the services of the app's Java activity
// (leaderboard, advertisements, rating, more games, back key, scores). Every
// call is fire-and-forget: a missing method or activity skips it quietly.
// Holds no state; create one on the spot. Main thread only.
class JniManager {
public:
    void showLeaderboard();
    void showAdsInPause();
    void showAdsInLevelSelect();
    void showRate();
    void showMoreGame();
    void backClick();
    void commitScore(int score);

    // Calls the activity's "()V" method of that name.
    void JniCallFunc(const std::string& methodName);
    // Calls the activity's "(I)V" method of that name with the value.
    void JniCallFunc(const std::string& methodName, int value);
};
