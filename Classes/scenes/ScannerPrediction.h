#pragma once

#include "scenes/ValueDirection.h"

// The scanner's path: it sweeps between two heights, one full cycle (up and
// back down) taking `cycleTime` seconds at constant speed.
struct ScannerSweep {
    float top = 530.0f;
    float bottom = 80.0f;
    float cycleTime = 2.0f;
};

// Lead along the path added to every prediction, so that the line crosses a
// note just after its perfect moment.
inline constexpr float kScannerLead = 70.0f;

// Where a scanner now at `now` will be `seconds` later, plus the lead, folded
// back at each edge. Single precision with strict comparisons: a distance
// that ends exactly on an edge keeps the direction. Direction 0 (not yet
// sweeping) moves down like 2.
ValueDirection predictScannerPosition(const ScannerSweep& sweep, ValueDirection now, float seconds);
