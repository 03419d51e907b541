/*
 * Runs premultiplyAlpha over every pairing of a colour byte with an alpha byte and compares each
 * result with plain integer arithmetic.
 */
#include "engine/renderer/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Image, PremultiplyingRoundsEveryColourTimesAlphaToNearestAndKeepsOpaquePixels) {
    std::vector<std::uint8_t> rgba;
    for (unsigned alpha = 0; alpha < 256; ++alpha) {
        for (unsigned colour = 0; colour < 256; ++colour) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(255 - colour),
                                     static_cast<std::uint8_t>(colour / 2), static_cast<std::uint8_t>(alpha)});
        }
    }
    std::vector<std::uint8_t> done = rgba;
    engine::premultiplyAlpha(done);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 before dividing rounds to nearest: colour 1 at alpha 128 gives 255 / 255
            // = 1, at alpha 127 it gives 254 / 255 = 0.
            const unsigned expected = alpha == 255 ? rgba[i + c] : (rgba[i + c] * alpha + 127) / 255;
            ASSERT_EQ(done[i + c], expected) << "colour " << int(rgba[i + c]) << " alpha " << alpha;
        }
        ASSERT_EQ(done[i + 3], alpha);
    }
}

} // namespace
