#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels ready for a texture: RGBA, premultiplied alpha, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a picture file (PNG, JPEG): an 8-bit RGBA PNG with libpng
// (readPlainRgbaPng), any other with SDL_image. Safe on loader threads.
// None, with the reason in `error`, when the file cannot be read or decoded.
std::optional<Image> decodeImageFile(const std::string& fullPath, std::string& error);

// Only the size of a PNG file, from its header, with no pixels: for runs that
// never draw. None, with the reason in `error`, when the file is not a PNG or
// cannot be read. Safe on loader threads.
std::optional<Image> readPngSize(const std::string& fullPath, std::string& error);

// Multiplies colour by alpha in place (straight to premultiplied).
void premultiplyAlpha(std::vector<std::uint8_t>& rgba);
void premultiplyAlpha(std::uint8_t* rgba, std::size_t bytes);

} // namespace engine
