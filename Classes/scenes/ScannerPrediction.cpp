/*
 * Turns the time into a distance along the path and walks it leg by leg, turning round at each
 * edge until nothing is left.
 */
#include "scenes/ScannerPrediction.h"

namespace {

constexpr int kUp = 1;
constexpr int kDown = 2;

} // namespace

ValueDirection predictScannerPosition(const ScannerSweep& sweep, ValueDirection now, float seconds) {
    const float cycle = sweep.cycleTime;
    // Without a positive cycle or a path to sweep the loops below never end.
    if (!(cycle > 0.0f) || !(sweep.top > sweep.bottom)) return now;
    float t = seconds;
    while (t > cycle) t = t - cycle;

    float y = now.value;
    int direction = now.direction;
    // A cycle covers the path twice: with edges 530 and 80 and a cycle of 2 s the speed is 450, so
    // 0.9 s gives 405 + 70 = 475. From 300 going up, 230 reaches the top and the other 245 leads
    // down to 285.
    float distance = (2.0f * (sweep.top - sweep.bottom) / cycle) * t + kScannerLead;
    while (distance > 0.0f) {
        if (direction == kUp) {
            if (sweep.top - y < distance) {
                distance = distance - (sweep.top - y);
                y = sweep.top;
                direction = kDown;
            } else {
                y = y + distance;
                distance = 0.0f;
            }
        } else {
            if (y - sweep.bottom < distance) {
                distance = distance - (y - sweep.bottom);
                y = sweep.bottom;
                direction = kUp;
            } else {
                y = y - distance;
                distance = 0.0f;
            }
        }
    }
    return {y, direction};
}
