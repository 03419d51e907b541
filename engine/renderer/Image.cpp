/*
 * Turns picture files into premultiplied RGBA pixels, and reads a PNG's size without decoding it.
 * decodeImageFile tries the libpng reader first and goes on to SDL_image when that reader does not
 * take the file; either way the pixels pass through premultiplyAlpha once. Failures come back as
 * nullopt with the reason in `error`, and nothing is kept here between calls.
 */
#include "engine/renderer/Image.h"

#include "engine/renderer/ImageLibrary.h"
#include "engine/renderer/PngReader.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

void premultiplyAlpha(std::vector<std::uint8_t>& rgba) { premultiplyAlpha(rgba.data(), rgba.size()); }

// Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100,
// and alpha 0 clears the colour. Trailing bytes that do not make up a whole pixel are left alone.
void premultiplyAlpha(std::uint8_t* rgba, std::size_t bytes) {
    // No test for opaque pixels, which (c × 255 + 127) / 255 leaves as they
    // are: without the branch the loop vectorises.
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
        }
    }
}

std::optional<Image> readPngSize(const std::string& fullPath, std::string& error) {
    // The signature, then the IHDR chunk: length, type, width, height (big-endian).
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<std::uint8_t, 24> head{};
    std::ifstream in(fullPath, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        error = "cannot read the PNG header of " + fullPath;
        return std::nullopt;
    }
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) || std::memcmp(&head[12], "IHDR", 4) != 0) {
        error = "not a PNG file: " + fullPath;
        return std::nullopt;
    }
    // Each byte is widened to 32 unsigned bits before the shift, so a high top byte cannot run
    // into a sign bit. The bytes 00 00 02 80 give 640.
    auto bigEndian = [&head](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    // PNG allows up to 2^31 - 1; a texture this side of 16384 is already absurd.
    if (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15) {
        error = "bad PNG size in " + fullPath;
        return std::nullopt;
    }
    Image image;
    // Both sizes are at most 32768 by now, so the narrowing to int loses nothing.
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return image;
}

std::optional<Image> decodeImageFile(const std::string& fullPath, std::string& error) {
    bool plain = false;
    std::optional<Image> read = readPlainRgbaPng(fullPath, plain, error);
    // `plain` decides here, not whether a picture came back: an RGBA PNG with damaged rows returns
    // its error at once instead of being decoded a second time.
    if (plain) return read;
    const ImageLibrary* library = ImageLibrary::get();
    if (!library) {
        error = "no picture decoder";
        return std::nullopt;
    }
    SDL_Surface* loaded = library->load(fullPath.c_str());
    if (!loaded) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which is the layout
    // premultiplyAlpha expects. The result is a separate surface, so the loaded one can go
    // straight away.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because the surface's pitch may include padding, while `pixels` holds its
    // rows with no gaps.
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(row) * rowBytes],
                    source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiplyAlpha(image.pixels);
    return image;
}

} // namespace engine
