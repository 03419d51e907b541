#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one random generator. Seeded from the clock unless a seed is
// given, so tests and the headless driver can replay a game exactly.
class Random {
public:
    static Random& getInstance();

    void seed(std::uint32_t value);
    // Uniform over the integers a..b inclusive.
    int uniformInt(int a, int b);
    // Uniform in [a, b).
    float uniformFloat(float a, float b);

private:
    Random();
    std::mt19937 generator_;
};

} // namespace engine
