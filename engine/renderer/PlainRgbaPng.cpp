/*
 * Reads non-interlaced 8-bit RGBA PNGs through libpng, some rows at a time or all at once. open
 * sets up libpng, reads the header and decides whether the file qualifies; after that each
 * readRows continues from the last one, so rows come once and in file order. A libpng error jumps
 * back into one of two small helpers, which return false, and its text waits in the Reading until
 * it is copied to the caller's string. Without libpng, open answers NotPlain and readRows returns
 * false.
 */
#include "engine/renderer/PlainRgbaPng.h"

#ifdef TESSAVO_HAS_LIBPNG
#include <png.h>

#include <csetjmp>
#include <cstdio>
#endif

namespace engine {

#ifdef TESSAVO_HAS_LIBPNG

namespace {

// libpng reports errors by a long jump back into these frames, which hold
// nothing with a destructor.
struct PngError {
    // A fixed array, so the message can be stored without allocating just before a jump. Longer
    // text is cut at 199 characters.
    char text[200] = "";
};

// libpng does not allow an error handler to return, so this one ends in the jump.
void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool readHeader(png_structp png, png_infop info, std::FILE* file) {
    // Set again in each helper, because a jump may only land in a function that is still running;
    // the point set during an earlier call is no longer valid.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    return true;
}

bool readRowsOf(png_structp png, png_bytepp rows, png_uint_32 count) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_rows(png, rows, nullptr, count);
    return true;
}

} // namespace

// Owns the file and libpng's structures, so each early return in open can leave the cleanup to the
// destructor. `info` may still be null there when its creation failed.
struct PlainRgbaPng::Reading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngError error;
    ~Reading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

PlainRgbaPng::PlainRgbaPng() = default;
PlainRgbaPng::~PlainRgbaPng() = default;

PlainRgbaPng::Opened PlainRgbaPng::open(const std::string& fullPath, std::string& error) {
    path_ = fullPath;
    reading_ = std::make_unique<Reading>();
    Reading& reading = *reading_;
    reading.file = std::fopen(fullPath.c_str(), "rb");
    if (!reading.file) {
        error = "cannot open " + fullPath;
        return Opened::Failed;
    }
    // libpng keeps the address of `error`, which stays put because the Reading lives on the heap.
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading.error, onPngError, onPngWarning);
    if (reading.png) reading.info = png_create_info_struct(reading.png);
    // One test covers both allocations: `info` also stays null when `png` could not be made.
    if (!reading.info) {
        error = "out of memory reading " + fullPath;
        return Opened::Failed;
    }
    if (!readHeader(reading.png, reading.info, reading.file)) {
        error = std::string(reading.error.text) + " in " + fullPath;
        return Opened::Failed;
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(reading.png, reading.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || colour != PNG_COLOR_TYPE_RGBA || interlace != PNG_INTERLACE_NONE || width == 0 ||
        height == 0 || width > 1u << 15 || height > 1u << 15) {
        error = "not a plain 8-bit RGBA PNG: " + fullPath;
        return Opened::NotPlain;
    }
    // Set only after the checks above have passed; readRows refuses to read while the width is
    // still 0.
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    return Opened::Plain;
}

bool PlainRgbaPng::readRows(std::uint8_t* const* rows, int count, std::string& error) {
    if (!reading_ || width_ == 0) return false;
    if (!readRowsOf(reading_->png, const_cast<png_bytepp>(rows), static_cast<png_uint_32>(count))) {
        error = std::string(reading_->error.text) + " in " + path_;
        return false;
    }
    return true;
}

#else

struct PlainRgbaPng::Reading {};

PlainRgbaPng::PlainRgbaPng() = default;
PlainRgbaPng::~PlainRgbaPng() = default;

PlainRgbaPng::Opened PlainRgbaPng::open(const std::string& fullPath, std::string& error) {
    error = "no PNG reader in this build: " + fullPath;
    return Opened::NotPlain;
}

bool PlainRgbaPng::readRows(std::uint8_t* const*, int, std::string&) { return false; }

#endif

} // namespace engine
