/*
 * Draws numbers from one shared generator; a seed repeats a run only if the draws follow in the
 * same order.
 */
#include "engine/base/Random.h"

#include <chrono>

namespace engine {

Random& Random::getInstance() {
    static Random random;
    return random;
}

Random::Random()
    : generator_(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void Random::seed(std::uint32_t value) { generator_.seed(value); }

int Random::uniformInt(int a, int b) {
    // The distribution requires a <= b.
    if (b < a) return a;
    return std::uniform_int_distribution<int>(a, b)(generator_);
}

float Random::uniformFloat(float a, float b) {
    // Written negated so that a NaN bound also returns `a`.
    if (!(b > a)) return a;
    return std::uniform_real_distribution<float>(a, b)(generator_);
}

} // namespace engine
