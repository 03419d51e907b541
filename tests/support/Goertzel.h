#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace testsupport {

// Power of one frequency in a block of samples (Goertzel).
inline double powerAt(const std::vector<double>& block, double frequency, int rate) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    double previous = 0.0, beforePrevious = 0.0;
    for (double x : block) {
        const double current = x + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

// The fundamental and its first two harmonics together: a piano note's
// strongest partials, so the sum peaks at the note's pitch.
inline double harmonicEnergy(const std::vector<double>& block, double fundamental, int rate) {
    double sum = 0.0;
    for (int h = 1; h <= 3; ++h) sum += powerAt(block, h * fundamental, rate);
    return sum;
}

// A Hann window over the block, so a note's partials do not leak into their
// neighbours' frequencies.
inline void applyHannWindow(std::vector<double>& block) {
    if (block.size() < 2) return;
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] *= 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                         static_cast<double>(block.size() - 1));
    }
}

} // namespace testsupport
