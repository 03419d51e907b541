/*
 * Checks how quads handed to a DrawList are gathered into batches, which quads are left out, and
 * how the list fills up and clears. Each add() passes a texture, a program, a scissor and some
 * quads; quads that continue the state of the last batch extend it, and others open a new one.
 * Batches refer to their quads by first index and count, while the vertices of all quads lie in
 * one array in draw order.
 */
#include "engine/renderer/DrawList.h"

#include "engine/renderer/QuadBuilder.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::DrawList;
using engine::Quad;
using engine::Scissor;

class DrawListTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sheetA_ = engine::Texture2D::create("a", 4, 4);
        sheetB_ = engine::Texture2D::create("b", 4, 4);
        sheetA = sheetA_.get();
        sheetB = sheetB_.get();
    }

    engine::RefPtr<engine::Texture2D> sheetA_;
    engine::RefPtr<engine::Texture2D> sheetB_;
    // Plain pointers for passing to add() and comparing; the RefPtr members above keep the
    // textures alive.
    engine::Texture2D* sheetA = nullptr;
    engine::Texture2D* sheetB = nullptr;
    DrawList list;
};

// A 10 by 10 square at x, white with its colour premultiplied, so alpha 0 makes all four channels
// zero.
Quad square(float x, std::uint8_t alpha = 255) {
    return engine::makeQuad(engine::Mat4(1.0f), {{x, 0}, {10, 10}}, engine::wholeTexture(),
                            engine::premultipliedColor(engine::Color3B::white(), alpha));
}

TEST_F(DrawListTest, ARunSharingTextureProgramAndScissorIsOneBatchAndAnyChangeStartsTheNext) {
    const Scissor none;
    const Scissor left{true, {0, 0, 100, 100}};
    const Quad one[] = {square(0)};
    const Quad two[] = {square(1), square(2)};
    list.add(sheetA, nullptr, none, one);
    list.add(sheetA, nullptr, none, two);
    list.add(sheetB, nullptr, none, one);
    list.add(sheetB, nullptr, left, one);
    list.add(sheetB, nullptr, left, two);
    list.add(nullptr, nullptr, left, one);
    // The six adds bring 1, 2, 1, 1, 2 and 1 quads. The first two merge into 3 from index 0, the
    // third stands alone at 3, the next two share the scissor and merge into 3 from index 4, and
    // the last begins at 7.
    const struct {
        engine::Texture2D* texture;
        bool clipped;
        std::size_t first;
        std::size_t count;
    } expected[] = {{sheetA, false, 0, 3}, {sheetB, false, 3, 1}, {sheetB, true, 4, 3}, {nullptr, true, 7, 1}};
    auto batches = list.getBatches();
    ASSERT_EQ(batches.size(), std::size(expected));
    for (std::size_t i = 0; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].texture.get(), expected[i].texture) << "batch " << i;
        EXPECT_EQ(batches[i].scissor.enabled, expected[i].clipped) << "batch " << i;
        EXPECT_EQ(batches[i].firstQuad, expected[i].first) << "batch " << i;
        EXPECT_EQ(batches[i].quadCount, expected[i].count) << "batch " << i;
    }
    EXPECT_EQ(list.getVertices().size(), 8u * 4u);
    // With four vertices to a quad, vertex 4 is the first corner of the second quad, square(1).
    EXPECT_FLOAT_EQ(list.getVertices()[4].position.x, 1.0f) << "quads stay in draw order";
}

TEST_F(DrawListTest, OnlyQuadsThatCannotChangeAPixelAreLeftOut) {
    Quad point = engine::makeQuad(engine::Mat4(1.0f), {{5, 5}, {0, 0}}, engine::wholeTexture(), {255, 255, 255, 255});
    Quad line = engine::makeQuad(engine::Mat4(1.0f), {{5, 5}, {0, 10}}, engine::wholeTexture(), {255, 255, 255, 255});
    Quad halfClear = square(0, 0);
    halfClear.corners[2].color = {10, 10, 10, 10};
    // With premultiplied colour, a quad whose corners are all clear adds nothing under the plain
    // program, but another program may still draw something, so there it stays. A point covers no
    // area under either, while a line is kept.
    const struct {
        const char* what;
        Quad quad;
        bool plainProgram;
        bool shown;
    } cases[] = {
        {"an ordinary square", square(0), true, true},
        {"a square faded out", square(0, 0), true, false},
        {"a faded square under a program of its own", square(0, 0), false, true},
        {"a square clear at three corners only", halfClear, true, true},
        {"a node scaled to a point", point, true, false},
        {"a node scaled to a point under a program of its own", point, false, false},
        {"a square squashed to a line", line, true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::canShow(c.quad, c.plainProgram), c.shown) << c.what;
}

// The faded quad uses another texture, so it would end the run if it were tested for a batch
// change before being dropped.
TEST_F(DrawListTest, ALeftOutQuadDoesNotSplitTheRunAroundIt) {
    const Quad first[] = {square(0)};
    const Quad faded[] = {square(1, 0)};
    list.add(sheetA, nullptr, {}, first);
    list.add(sheetB, nullptr, {}, faded);
    list.add(sheetA, nullptr, {}, first);
    ASSERT_EQ(list.getBatches().size(), 1u);
    EXPECT_EQ(list.getBatches()[0].quadCount, 2u);
}

TEST_F(DrawListTest, ItTakesNoMoreThanSixteenBitIndicesAddressAndForgetsAllOnClear) {
    std::vector<Quad> many(DrawList::kMaxQuads + 5, square(0));
    EXPECT_EQ(list.add(sheetA, nullptr, {}, many), DrawList::kMaxQuads);
    EXPECT_EQ(list.getRoom(), 0u);
    EXPECT_EQ(list.add(sheetA, nullptr, {}, many), 0u);
    // Read while the list still holds its single batch; clearing must give back exactly that one
    // reference.
    const std::uint32_t held = sheetA->getReferenceCount();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.getBatches().empty());
    EXPECT_EQ(sheetA->getReferenceCount(), held - 1) << "the list no longer keeps the texture alive";
    EXPECT_EQ(list.getRoom(), DrawList::kMaxQuads);
}

} // namespace
