#pragma once

// The end-of-game values the HUD hands to the results scene.
struct EndData {
    int level = 0;     // level number played, 1 to 25
    int fullScore = 0; // score with every note perfect
    int score = 0;
    int highestCombo = 0;
    int perfectNum = 0;
    int goodNum = 0;
    int badNum = 0;
    int missNum = 0;

    friend bool operator==(const EndData&, const EndData&) = default;
};
