/*
 * Decodes the whole picture in one readRows call, through row pointers into the final buffer, and
 * premultiplies it in place.
 */
#include "engine/renderer/PngReader.h"

#include "engine/renderer/PlainRgbaPng.h"

#include <vector>

namespace engine {

std::optional<Image> readPlainRgbaPng(const std::string& fullPath, bool& plain, std::string& error) {
    plain = false;
    PlainRgbaPng png;
    std::string notPlain;
    // The reason goes into a local string and is dropped, leaving the caller's `error` untouched
    // while another decoder may still read the file.
    if (png.open(fullPath, notPlain) != PlainRgbaPng::Opened::Plain) return std::nullopt;
    // Set before any row is read, so damaged rows count as a failure of this file and not as
    // another kind of PNG.
    plain = true;
    Image image;
    image.width = png.getWidth();
    image.height = png.getHeight();
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4u;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = image.pixels.data() + i * rowBytes;
    if (!png.readRows(rows.data(), image.height, error)) return std::nullopt;
    premultiplyAlpha(image.pixels);
    return image;
}

} // namespace engine
