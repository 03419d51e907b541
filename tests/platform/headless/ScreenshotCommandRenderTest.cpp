/*
 * Runs the screenshot command on the sprite test scene, decodes the PNG it wrote and compares two
 * pixels with the colours the scene is known to draw.
 */
#include "headless/SimCommand.h"

#include "engine/renderer/Image.h"
#include "platform/headless/RenderTestScenes.h"
#include "support/FrameProbe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace sim::test_scene;
using testing_support::describe;
using testing_support::FrameProbe;

TEST(ScreenshotCommandRenderTest, TheScreenshotIsTheDrawnFrameAsAPngFile) {
    testsupport::TempFolder folder;
    std::string file = folder.file("shot.png");
    std::ostringstream out, err;
    ASSERT_EQ(sim::runSim({"screenshot", "--scene-test", "sprite", "--frames", "3", "--out", file}, out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find("1280 x 720"), std::string::npos) << out.str();
    std::string error;
    std::optional<engine::Image> image = engine::decodeImageFile(file, error);
    ASSERT_TRUE(image) << error;
    FrameProbe frame(std::move(image->pixels), image->width, image->height);
    // Colours may differ by up to 2, which leaves room for rounding. The second point lies away
    // from the sprite and must show the background.
    EXPECT_TRUE(FrameProbe::near(frame.at(kSpriteCentre), kSpriteColor, 2)) << describe(frame.at(kSpriteCentre));
    EXPECT_TRUE(FrameProbe::near(frame.at({40, 40}), kBackground, 2));
}

} // namespace
