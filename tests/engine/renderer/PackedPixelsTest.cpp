/*
 * Checks that pictures packed into compressed bands of rows come back byte for byte, whether
 * unpacked as a whole, from a chosen band on, or by several threads into one buffer. Most tests
 * pack a generated pattern, unpack it through a callback that receives each band's first row, row
 * count and pixels, and compare with the source. Others pack PNG files directly and hold the
 * result against the ordinary decoder. Input that does not fit must give an empty PackedPixels,
 * and unpacking that fails must return false.
 */
#include "engine/renderer/PackedPixels.h"

#include "engine/renderer/Image.h"
#include "engine/renderer/PngFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using engine::PackedPixels;

// Every byte differs from its neighbours, so a band out of place or a row
// cut short shows.
std::vector<std::uint8_t> patterned(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    // i * 7 alone repeats every 256 bytes, which would make the rows of some widths identical; the
    // i / 4099 term shifts the pattern as it goes on.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 7u + i / 4099u) & 0xff);
    return rgba;
}

// What one full unpack delivered: the joined pixels, the first row of each band in order of
// arrival, and the value unpack() returned.
struct Unpacked {
    std::vector<std::uint8_t> rgba;
    std::vector<int> firstRows;
    bool whole = false;
};

Unpacked unpack(const PackedPixels& packed) {
    Unpacked out;
    const std::size_t rowBytes = static_cast<std::size_t>(packed.getWidth()) * 4u;
    out.whole = packed.unpack([&](int firstRow, int rows, const std::uint8_t* rgba) {
        out.firstRows.push_back(firstRow);
        // The bytes gathered so far must end exactly where this band begins, so a gap, an overlap
        // or a band out of order fails here.
        EXPECT_EQ(out.rgba.size(), static_cast<std::size_t>(firstRow) * rowBytes) << "bands come top to bottom";
        out.rgba.insert(out.rgba.end(), rgba, rgba + static_cast<std::size_t>(rows) * rowBytes);
    });
    return out;
}

struct Shape {
    int width;
    int height;
};

class PackedPixelsRoundTrip : public testing::TestWithParam<Shape> {};

TEST_P(PackedPixelsRoundTrip, UnpackingGivesBackEveryByteBandByBandFromTheTop) {
    const auto [width, height] = GetParam();
    const std::vector<std::uint8_t> rgba = patterned(width, height);
    const PackedPixels packed = PackedPixels::pack(width, height, rgba);
    ASSERT_FALSE(packed.empty());
    EXPECT_EQ(packed.getWidth(), width);
    EXPECT_EQ(packed.getHeight(), height);
    const Unpacked out = unpack(packed);
    EXPECT_TRUE(out.whole);
    EXPECT_EQ(out.rgba, rgba);
    ASSERT_FALSE(out.firstRows.empty());
    EXPECT_EQ(out.firstRows.front(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PackedPixelsRoundTrip,
                         testing::Values(Shape{1, 1},       // one pixel
                                         Shape{300, 500},   // bands of 218 rows, the last one short
                                         Shape{1444, 2012}, // the largest sheet
                                         Shape{70000, 3})); // a row wider than a band: a band a row

TEST(PackedPixelsTest, ALargePictureIsHandedOverInSeveralBandsNotAtOnce) {
    const PackedPixels packed = PackedPixels::pack(1024, 1024, patterned(1024, 1024));
    // The picture is 4 MiB unpacked, so more than four bands means that they average less than 1
    // MiB.
    EXPECT_GT(unpack(packed).firstRows.size(), 4u);
}

// A picture goes to video memory over a few frames, some bands at a time.
TEST(PackedPixelsTest, BandsAskedForFromAnyBandOnComeInOrderAndStopAtTheLast) {
    constexpr int kWidth = 300;
    constexpr int kHeight = 500; // bands of 218 rows: 0, 218, 436 (64 rows)
    const std::vector<std::uint8_t> rgba = patterned(kWidth, kHeight);
    const PackedPixels packed = PackedPixels::pack(kWidth, kHeight, rgba);
    ASSERT_EQ(packed.getBandCount(), 3);
    EXPECT_EQ(packed.getBandBytes(), 218u * kWidth * 4u);
    struct Case {
        int first;
        int count;
        bool whole;
        std::vector<int> firstRows;
    };
    // A count that runs past the end stops at the last band and still succeeds: from band 1,
    // asking for 5 gives the bands at rows 218 and 436. A start past the end, a negative start or
    // a count of zero fails without a single callback.
    const Case cases[] = {
        {0, 1, true, {0}}, {1, 1, true, {218}}, {1, 5, true, {218, 436}}, {2, 1, true, {436}},
        {3, 1, false, {}}, {-1, 2, false, {}},  {0, 0, false, {}},
    };
    const std::size_t rowBytes = kWidth * 4u;
    for (const Case& c : cases) {
        std::vector<int> firstRows;
        bool same = true;
        const bool whole = packed.unpackBands(c.first, c.count, [&](int firstRow, int rows, const std::uint8_t* band) {
            firstRows.push_back(firstRow);
            // Band 1 starts at row 218, so it is compared with the source from byte 218 * 1200 =
            // 261600.
            const std::size_t at = static_cast<std::size_t>(firstRow) * rowBytes;
            same = same && std::equal(band, band + static_cast<std::size_t>(rows) * rowBytes, rgba.begin() + at);
        });
        EXPECT_EQ(whole, c.whole) << "from band " << c.first << ", " << c.count;
        EXPECT_EQ(firstRows, c.firstRows) << "from band " << c.first << ", " << c.count;
        EXPECT_TRUE(same) << "from band " << c.first << ", " << c.count;
    }
}

TEST(PackedPixelsTest, ASheetMostlyTransparentTakesAFractionOfItsSize) {
    std::vector<std::uint8_t> rgba(512u * 512u * 4u, 0);
    // Only the first eighth of the bytes, 131072 of 1048576, carries a pattern; the rest stays
    // zero. The packed size has to stay under a quarter of the whole.
    for (std::size_t i = 0; i < rgba.size() / 8; ++i) rgba[i] = static_cast<std::uint8_t>(i % 251);
    const PackedPixels packed = PackedPixels::pack(512, 512, rgba);
    EXPECT_LT(packed.bytes(), rgba.size() / 4);
}

TEST(PackedPixelsTest, NothingToPackGivesNone) {
    struct Case {
        int width;
        int height;
        std::size_t bytes;
    };
    // The byte count must be exactly width * height * 4: 2 by 2 needs 16, so 15 and 17 are both
    // refused. Zero and negative sizes are refused too, and unpacking the empty result returns
    // false without calling back.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 4, 0}, Case{2, 2, 15}, Case{2, 2, 17}, Case{-1, 2, 8}}) {
        const PackedPixels packed = PackedPixels::pack(c.width, c.height, std::vector<std::uint8_t>(c.bytes, 1));
        EXPECT_TRUE(packed.empty()) << c.width << " x " << c.height << ", " << c.bytes << " bytes";
        EXPECT_FALSE(packed.unpack([](int, int, const std::uint8_t*) { ADD_FAILURE() << "no band"; }));
    }
}

// The sheets are read a band at a time: what they unpack to must be what
// the picture decoder makes of the same file, byte for byte.
TEST(PackedPixelsTest, EveryShippedSheetPackedAsItIsReadUnpacksToWhatThePictureDecoderGives) {
    const std::filesystem::path folder = std::filesystem::path(TESSAVO_RESOURCES) / "res" / "texture";
    int sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().filename().string().ends_with("_material.png")) continue;
        ++sheets;
        std::string error;
        const auto decoded = engine::decodeImageFile(entry.path().string(), error);
        // Has to be an ASSERT, because decoded is dereferenced below.
        ASSERT_TRUE(decoded) << error;
        const PackedPixels packed = PackedPixels::packPngFile(entry.path().string(), error);
        ASSERT_FALSE(packed.empty()) << error;
        EXPECT_EQ(packed.getWidth(), decoded->width);
        EXPECT_EQ(packed.getHeight(), decoded->height);
        const Unpacked out = unpack(packed);
        EXPECT_TRUE(out.whole);
        // Compared inside EXPECT_TRUE so that a mismatch names the file and does not print pixel
        // values.
        EXPECT_TRUE(out.rgba == decoded->pixels) << entry.path();
        EXPECT_LT(packed.bytes(), decoded->pixels.size() / 4) << entry.path();
    }
    // Without this count the test would pass when no file matched the suffix. It has to change
    // whenever a sheet is added or removed.
    EXPECT_EQ(sheets, 9);
}

TEST(PackedPixelsTest, APngFileOfAnotherKindOrDamagedIsRefusedWithItsReason) {
    testsupport::TempFolder folder;
    // What the screenshot writer makes: RGB, no alpha.
    engine::writePngFile(folder.file("rgb.png"), 4, 4, std::vector<std::uint8_t>(64, 9));
    const std::filesystem::path sheet =
        std::filesystem::path(TESSAVO_RESOURCES) / "res" / "texture" / "more_game_material.png";
    std::ifstream in(sheet, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half of a real sheet starts like a good PNG, so the failure comes from the data running out,
    // not from the kind of file.
    folder.write("cut.png", bytes.substr(0, bytes.size() / 2));
    struct Case {
        std::string file;
        std::string reason;
    };
    // For the cut file only its name is looked for in the message, which leaves the wording of the
    // decoding error free.
    for (const Case& c : {Case{"rgb.png", "not a plain 8-bit RGBA PNG"}, Case{"cut.png", "cut.png"},
                          Case{"missing.png", "cannot open"}}) {
        std::string error;
        const PackedPixels packed = PackedPixels::packPngFile(folder.file(c.file), error);
        EXPECT_TRUE(packed.empty()) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
}

// A picture size together with the number of threads asked to unpack it.
struct Split {
    Shape shape;
    int threads;
};

class PackedPixelsUnpackInto : public testing::TestWithParam<Split> {};

TEST_P(PackedPixelsUnpackInto, TheBandsSharedAmongThreadsGiveBackEveryByteInPlace) {
    const auto [shape, threads] = GetParam();
    const std::vector<std::uint8_t> rgba = patterned(shape.width, shape.height);
    const PackedPixels packed = PackedPixels::pack(shape.width, shape.height, rgba);
    ASSERT_FALSE(packed.empty());
    ASSERT_EQ(packed.unpackedBytes(), rgba.size());
    // Prefilled with a fixed byte, so a stretch that no thread writes does not match the pattern.
    std::vector<std::uint8_t> out(rgba.size(), 0xA5);
    EXPECT_TRUE(packed.unpackInto(out.data(), threads));
    EXPECT_TRUE(out == rgba);
}

// The 1 by 1 picture has a single band for three threads, so some get no work; 300 by 500 has
// three bands, run once on one thread and once on three.
INSTANTIATE_TEST_SUITE_P(Splits, PackedPixelsUnpackInto,
                         testing::Values(Split{{1, 1}, 3}, Split{{300, 500}, 1}, Split{{300, 500}, 3},
                                         Split{{1444, 200}, 8}, Split{{4096, 70}, 64}));

TEST(PackedPixelsUnpackIntoTest, ABandThatDoesNotUnpackFailsTheWhole) {
    // Three bands of 218 rows (the packer's for this width), of bytes that are no zstd frames.
    const PackedPixels broken =
        PackedPixels::fromBands(300, 500, 218, std::vector<std::uint8_t>(300, 7), {100, 200, 300});
    std::vector<std::uint8_t> out(broken.unpackedBytes());
    EXPECT_FALSE(broken.unpackInto(out.data(), 3));
    // An empty object has no bands, and that too counts as failure, not as success with nothing to
    // do.
    EXPECT_FALSE(PackedPixels{}.unpackInto(out.data(), 3));
}

} // namespace
