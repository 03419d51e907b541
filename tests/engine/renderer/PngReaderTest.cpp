/*
 * Holds the quick reader for RGBA PNG sheets to the pixels SDL_image gives, and settles which
 * failures pass on to the general decoder. The reader answers in two parts: the returned image,
 * and a `plain` flag telling whether the file was of its kind at all. With `plain` false another
 * decoder may try, as the RGB and missing-file tests do through decodeImageFile; with `plain` true
 * and no image, the file is damaged and the error text says why. Each test starts the flag at the
 * opposite of what it expects, so a reader that left it unset would fail.
 */
#include "engine/renderer/PngReader.h"

#include "engine/renderer/Image.h"
#include "engine/renderer/ImageLibrary.h"
#include "engine/renderer/PngFile.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kSheets = std::string(TESSAVO_RESOURCES) + "/res/texture/";

// The pixels as SDL_image decodes a file, converted and premultiplied as the
// general path does.
std::vector<std::uint8_t> decodedBySdlImage(const std::string& path) {
    // Any failure from here on gives an empty vector, which the caller asserts against before it
    // compares pixels.
    const engine::ImageLibrary* library = engine::ImageLibrary::get();
    if (!library) return {};
    SDL_Surface* loaded = library->load(path.c_str());
    if (!loaded) return {};
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, so they compare
    // directly with the reader's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4u;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    // A surface's pitch may be larger than width × 4, so rows are copied one at a time into a
    // buffer without padding.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(&pixels[static_cast<std::size_t>(row) * rowBytes],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    rowBytes);
    }
    SDL_FreeSurface(rgba);
    engine::premultiplyAlpha(pixels);
    return pixels;
}

TEST(PngReader, ReadsEveryShippedSheetToTheSamePixelsAsSdlImage) {
    for (const char* sheet : {"more_game_material.png", "unlock_material.png", "home_material.png"}) {
        const std::string path = kSheets + sheet;
        bool plain = false;
        std::string error;
        const auto image = engine::readPlainRgbaPng(path, plain, error);
        ASSERT_TRUE(plain) << sheet;
        ASSERT_TRUE(image) << sheet << ": " << error;
        const std::vector<std::uint8_t> expected = decodedBySdlImage(path);
        ASSERT_FALSE(expected.empty()) << sheet;
        EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height * 4u) << sheet;
        EXPECT_TRUE(image->pixels == expected) << sheet << ": the pixels differ";
    }
}

TEST(PngReader, LeavesAnotherKindOfPngToTheGeneralDecoder) {
    testsupport::TempFolder folder;
    const std::string path = (folder.path() / "rgb.png").string();
    // Screenshots are written as RGB, without alpha.
    ASSERT_TRUE(engine::writePngFile(path, 2, 1, {10, 20, 30, 255, 40, 50, 60, 255}));
    bool plain = true;
    std::string error;
    EXPECT_FALSE(engine::readPlainRgbaPng(path, plain, error));
    EXPECT_FALSE(plain);
    const auto decoded = engine::decodeImageFile(path, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(PngReader, ACutShortSheetSaysWhyAndIsNotDecodedAnotherWay) {
    testsupport::TempFolder folder;
    const std::filesystem::path cut = folder.path() / "cut.png";
    std::filesystem::copy_file(kSheets + "unlock_material.png", cut);
    // Half the file still has its header, so the reader recognises the kind and then runs out of
    // pixel data.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    bool plain = false;
    std::string error;
    EXPECT_FALSE(engine::readPlainRgbaPng(cut.string(), plain, error));
    EXPECT_TRUE(plain);
    EXPECT_NE(error.find(cut.string()), std::string::npos) << error;
    std::string decodeError;
    EXPECT_FALSE(engine::decodeImageFile(cut.string(), decodeError));
    EXPECT_FALSE(decodeError.empty());
}

TEST(PngReader, AMissingFileIsLeftToTheGeneralDecoderWhichSaysSo) {
    bool plain = true;
    std::string error;
    EXPECT_FALSE(engine::readPlainRgbaPng("/tessavo/no/such/picture.png", plain, error));
    EXPECT_FALSE(plain);
    EXPECT_FALSE(engine::decodeImageFile("/tessavo/no/such/picture.png", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
