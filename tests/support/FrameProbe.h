#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testing_support {

// Reads a captured frame (RGBA, top row first) by design coordinates (y up),
// for pixel probes of what the renderer drew.
class FrameProbe {
public:
    FrameProbe(std::vector<std::uint8_t> pixels, int width, int height, engine::Size design = {1280.0f, 720.0f})
        : pixels_(std::move(pixels)), width_(width), height_(height), design_(design) {}

    bool valid() const {
        return width_ > 0 && height_ > 0 &&
               pixels_.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
    }

    engine::Color3B at(engine::Vec2 design) const {
        int x = static_cast<int>(design.x * static_cast<float>(width_) / design_.width);
        int yUp = static_cast<int>(design.y * static_cast<float>(height_) / design_.height);
        int row = height_ - 1 - yUp;
        if (x < 0 || x >= width_ || row < 0 || row >= height_) return {0, 0, 0};
        const std::uint8_t* p =
            &pixels_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
                     4u];
        return {p[0], p[1], p[2]};
    }

    // How many design units of the column at `x`, between `fromY` and `toY`,
    // show `color` (within `tolerance` per channel).
    int countInColumn(float x, float fromY, float toY, engine::Color3B color, int tolerance = 8) const {
        int count = 0;
        for (float y = fromY; y < toY; y += 1.0f) count += near(at({x, y}), color, tolerance) ? 1 : 0;
        return count;
    }

    static bool near(engine::Color3B a, engine::Color3B b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

private:
    std::vector<std::uint8_t> pixels_;
    int width_;
    int height_;
    engine::Size design_;
};

inline std::string describe(const engine::Color3B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

} // namespace testing_support
