/*
 * Feeds a table of sprite frames to cutFrameColumns and compares each result with values worked
 * out by hand. The rows differ in trimming and in rotation, the two things that make a picture
 * column differ from a sheet column.
 */
#include "engine/ui/FrameCut.h"

#include "engine/renderer/Texture2D.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct CutCase {
    const char* name;
    bool rotated;
    Rect rect; // in the sheet
    Vec2 offset;
    Size original;
    float from, to; // columns kept
    Rect cutRect;
    // Runs from the centre of the cut to the centre of what is left of the picture. Trimmed to
    // columns 10 to 90 and cut to 0 to 50, the picture keeps 10 to 50, centred on 30 against 25,
    // so the offset is 5.
    Vec2 cutOffset;
};

class FrameCutTest : public EngineTest {};

TEST_F(FrameCutTest, ACutKeepsTheChosenColumnsOfPlainTrimmedAndTurnedFrames) {
    // A turned frame has its columns running down the sheet, so a cut from 60 moves y from 20 to
    // 80 and leaves x alone. The rect still gives width and height as unturned.
    const std::vector<CutCase> cases = {
        {"plain left half", false, {{10, 20}, {100, 30}}, {0, 0}, {100, 30}, 0, 50, {{10, 20}, {50, 30}}, {0, 0}},
        {"plain right quarter", false, {{10, 20}, {100, 30}}, {0, 0}, {100, 30}, 75, 100, {{85, 20}, {25, 30}}, {0, 0}},
        // 80 wide picture trimmed from 100: it starts 10 in (offset 0).
        {"trimmed, cut inside", false, {{0, 0}, {80, 30}}, {0, 0}, {100, 30}, 0, 50, {{0, 0}, {40, 30}}, {5, 0}},
        {"trimmed, cut in the margin",
         false,
         {{0, 0}, {80, 30}},
         {0, 0},
         {100, 30},
         0,
         5,
         {{0, 0}, {0, 30}},
         {7.5f, 0}},
        {"turned in the sheet", true, {{10, 20}, {100, 30}}, {0, 0}, {100, 30}, 0, 50, {{10, 20}, {50, 30}}, {0, 0}},
        {"turned, right part", true, {{10, 20}, {100, 30}}, {0, 0}, {100, 30}, 60, 100, {{10, 80}, {40, 30}}, {0, 0}},
    };
    Texture2D* sheet = Texture2D::create("sheet.png", 256, 256);
    for (const CutCase& c : cases) {
        RefPtr<SpriteFrame> frame(SpriteFrame::create(sheet, c.rect, c.rotated, c.offset, c.original));
        RefPtr<SpriteFrame> cut(ui::cutFrameColumns(*frame, c.from, c.to));
        EXPECT_EQ(cut->getRect(), c.cutRect) << c.name;
        EXPECT_EQ(cut->getOffset(), c.cutOffset) << c.name;
        EXPECT_EQ(cut->getOriginalSize(), (Size{c.to - c.from, c.original.height})) << c.name;
        EXPECT_EQ(cut->isRotated(), c.rotated) << c.name;
    }
}

} // namespace
