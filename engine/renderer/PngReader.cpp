#include "engine/renderer/PngReader.h"

#ifdef TESSAVO_HAS_LIBPNG
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>
#endif

namespace engine {

#ifdef TESSAVO_HAS_LIBPNG

namespace {

// libpng reports errors by a long jump back into these frames, which hold
// nothing with a destructor.
struct PngError {
    char text[200] = "";
};

void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool readHeader(png_structp png, png_infop info, std::FILE* file) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

struct Reading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngError error;
    ~Reading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

} // namespace

std::optional<Image> readPlainRgbaPng(const std::string& fullPath, bool& plain, std::string& error) {
    plain = false;
    Reading reading;
    reading.file = std::fopen(fullPath.c_str(), "rb");
    if (!reading.file) return std::nullopt;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading.error, onPngError, onPngWarning);
    if (reading.png) reading.info = png_create_info_struct(reading.png);
    if (!reading.info || !readHeader(reading.png, reading.info, reading.file)) return std::nullopt;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(reading.png, reading.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || colour != PNG_COLOR_TYPE_RGBA || interlace != PNG_INTERLACE_NONE || width == 0 ||
        height == 0 || width > 1u << 15 || height > 1u << 15) {
        return std::nullopt;
    }
    plain = true;
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    image.pixels.resize(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = image.pixels.data() + i * rowBytes;
    if (!readRows(reading.png, rows.data())) {
        error = std::string(reading.error.text) + " in " + fullPath;
        return std::nullopt;
    }
    premultiplyAlpha(image.pixels);
    return image;
}

#else

std::optional<Image> readPlainRgbaPng(const std::string&, bool& plain, std::string&) {
    plain = false;
    return std::nullopt;
}

#endif

} // namespace engine
