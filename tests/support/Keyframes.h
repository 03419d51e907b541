#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace testing_support {

// A value over time as straight lines between keys (time, value); constant
// before the first key and after the last. Two keys at one time make a jump.
class Keyframes {
public:
    Keyframes(std::initializer_list<std::pair<float, float>> keys) : keys_(keys) {}

    // A wait, then a straight change from `from` to `to` over `duration`.
    static Keyframes change(float from, float to, float wait, float duration) {
        return {{wait, from}, {wait + duration, to}};
    }

    float at(float t) const {
        if (t <= keys_.front().first) return keys_.front().second;
        for (std::size_t i = keys_.size() - 1; i > 0; --i) {
            const auto& [t0, v0] = keys_[i - 1];
            const auto& [t1, v1] = keys_[i];
            if (t < t0 || t > t1) continue;
            if (t1 == t0) return v1;
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
        return keys_.back().second;
    }

    // The lowest and highest value anywhere in [t0, t1]: what a reading may
    // show when it is only known to lie in that window (a frame of phase).
    std::pair<float, float> range(float t0, float t1) const {
        float low = std::min(at(t0), at(t1));
        float high = std::max(at(t0), at(t1));
        for (const auto& [t, v] : keys_) {
            if (t < t0 || t > t1) continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
        return {low, high};
    }

private:
    std::vector<std::pair<float, float>> keys_;
};

} // namespace testing_support
