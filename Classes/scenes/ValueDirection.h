#pragma once

// Where the scanner line is (or will be): a height on the field and the way
// it is heading.
struct ValueDirection {
    float value = 0.0f; // a y position in design pixels
    int direction = 0;  // 1 heading up, 2 heading down, 0 not sweeping yet
};
