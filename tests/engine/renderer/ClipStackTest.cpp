/*
 * Checks that nested clip rectangles are cut to their parents and restored on pop, and that design
 * rectangles scale to whole framebuffer pixels.
 */
#include "engine/renderer/ClipStack.h"

#include <gtest/gtest.h>

namespace {

using engine::ClipStack;
using engine::PixelRect;
using engine::Rect;

TEST(ClipStackTest, ANestedClipNeverReachesOutsideItsParent) {
    ClipStack clips;
    clips.push({{100, 100}, {200, 100}});
    clips.push({{250, 50}, {200, 100}});
    // Across, 250..450 meets 100..300 in 250..300; down, 50..150 meets 100..200 in 100..150. That
    // leaves 50 by 50.
    EXPECT_EQ(clips.top(), (Rect{{250, 100}, {50, 50}}));
    clips.push({{0, 0}, {10, 10}});
    EXPECT_EQ(clips.top().size.width, 0.0f) << "disjoint clips leave nothing visible";
    clips.pop();
    clips.pop();
    EXPECT_EQ(clips.top(), (Rect{{100, 100}, {200, 100}}));
    clips.pop();
    EXPECT_TRUE(clips.empty());
}

TEST(ClipStackTest, DesignRectanglesBecomeWholePixelsOfTheStretchedFramebuffer) {
    // In the last case the edges 10.5 and 20.5 go out to 10 and 21, giving a size of 11.
    const struct {
        const char* what;
        Rect world;
        int pixelsWide;
        int pixelsHigh;
        PixelRect expected;
    } cases[] = {
        {"same size", {{100, 50}, {200, 100}}, 1280, 720, {100, 50, 200, 100}},
        {"double density", {{100, 50}, {200, 100}}, 2560, 1440, {200, 100, 400, 200}},
        {"stretched on one axis", {{0, 0}, {1280, 720}}, 1920, 720, {0, 0, 1920, 720}},
        {"fractions round outwards", {{10.5f, 10.5f}, {10, 10}}, 1280, 720, {10, 10, 11, 11}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClipStack::toPixels(c.world, {1280, 720}, c.pixelsWide, c.pixelsHigh), c.expected) << c.what;
    }
}

} // namespace
