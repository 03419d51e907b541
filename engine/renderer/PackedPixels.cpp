#include "engine/renderer/PackedPixels.h"

#include "engine/renderer/Image.h"

#ifdef TESSAVO_HAS_ZSTD
#include <png.h>
#include <zstd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace engine {

#ifdef TESSAVO_HAS_ZSTD

namespace {

// About 256 KiB of pixels a band: small enough to stay in cache on the way
// to video memory, large enough that each frame's header costs nothing.
constexpr std::size_t kBandBytes = 256u << 10;
// The fastest level: a sheet packs in a few milliseconds on a loader thread
// and unpacks at well over a gigabyte a second.
constexpr int kLevel = 1;

std::size_t rowBytesOf(int width) { return static_cast<std::size_t>(width) * 4u; }

// Fills `out` with `rows` rows from `firstRow` on; false when it cannot.
using RowSource = std::function<bool(int firstRow, int rows, std::uint8_t* out)>;

// Rows are asked for in order, a band at a time.
PackedPixels packRows(int width, int height, const RowSource& source) {
    const std::size_t rowBytes = rowBytesOf(width);
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, kBandBytes / rowBytes));
    ZSTD_CCtx* context = ZSTD_createCCtx();
    if (!context) return {};
    std::vector<std::uint8_t> band(rowBytes * static_cast<std::size_t>(std::min(bandRows, height)));
    std::vector<std::uint8_t> data;
    std::vector<std::size_t> ends;
    bool ok = true;
    for (int first = 0; ok && first < height; first += bandRows) {
        const int rows = std::min(bandRows, height - first);
        const std::size_t sourceBytes = rowBytes * static_cast<std::size_t>(rows);
        if (!source(first, rows, band.data())) {
            ok = false;
            break;
        }
        const std::size_t at = data.size();
        data.resize(at + ZSTD_compressBound(sourceBytes));
        const std::size_t written =
            ZSTD_compressCCtx(context, data.data() + at, data.size() - at, band.data(), sourceBytes, kLevel);
        ok = !ZSTD_isError(written);
        if (ok) data.resize(at + written);
        ends.push_back(data.size());
    }
    ZSTD_freeCCtx(context);
    if (!ok) return {};
    data.shrink_to_fit();
    return PackedPixels::fromBands(width, height, bandRows, std::move(data), std::move(ends));
}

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

bool readPngHeader(png_structp png, png_infop info, std::FILE* file) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    return true;
}

bool readPngRows(png_structp png, png_bytepp rows, png_uint_32 count) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_rows(png, rows, nullptr, count);
    return true;
}

struct PngReading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngError error;
    ~PngReading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

} // namespace

PackedPixels PackedPixels::fromBands(int width, int height, int bandRows, std::vector<std::uint8_t> data,
                                     std::vector<std::size_t> bandEnds) {
    PackedPixels packed;
    packed.width_ = width;
    packed.height_ = height;
    packed.bandRows_ = bandRows;
    packed.data_ = std::move(data);
    packed.bandEnds_ = std::move(bandEnds);
    return packed;
}

PackedPixels PackedPixels::pack(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != rowBytesOf(width) * static_cast<std::size_t>(height)) {
        return {};
    }
    const std::size_t rowBytes = rowBytesOf(width);
    return packRows(width, height, [&](int firstRow, int rows, std::uint8_t* out) {
        std::memcpy(out, rgba.data() + rowBytes * static_cast<std::size_t>(firstRow),
                    rowBytes * static_cast<std::size_t>(rows));
        return true;
    });
}

PackedPixels PackedPixels::packPngFile(const std::string& fullPath, std::string& error) {
    PngReading reading;
    reading.file = std::fopen(fullPath.c_str(), "rb");
    if (!reading.file) {
        error = "cannot open " + fullPath;
        return {};
    }
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading.error, onPngError, onPngWarning);
    if (reading.png) reading.info = png_create_info_struct(reading.png);
    if (!reading.info) {
        error = "out of memory reading " + fullPath;
        return {};
    }
    if (!readPngHeader(reading.png, reading.info, reading.file)) {
        error = std::string(reading.error.text) + " in " + fullPath;
        return {};
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(reading.png, reading.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (depth != 8 || colour != PNG_COLOR_TYPE_RGBA || interlace != PNG_INTERLACE_NONE || width == 0 || height == 0 ||
        width > 1u << 15 || height > 1u << 15) {
        error = "not a plain 8-bit RGBA PNG: " + fullPath;
        return {};
    }
    const std::size_t rowBytes = rowBytesOf(static_cast<int>(width));
    std::vector<png_bytep> rowPointers;
    return packRows(static_cast<int>(width), static_cast<int>(height), [&](int, int rows, std::uint8_t* out) {
        rowPointers.resize(static_cast<std::size_t>(rows));
        for (std::size_t i = 0; i < rowPointers.size(); ++i) rowPointers[i] = out + i * rowBytes;
        if (!readPngRows(reading.png, rowPointers.data(), static_cast<png_uint_32>(rows))) {
            error = std::string(reading.error.text) + " in " + fullPath;
            return false;
        }
        premultiplyAlpha(out, rowBytes * static_cast<std::size_t>(rows));
        return true;
    });
}

bool PackedPixels::unpack(const BandSink& band) const {
    if (empty()) return false;
    const std::size_t rowBytes = rowBytesOf(width_);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(bandRows_));
    ZSTD_DCtx* context = ZSTD_createDCtx();
    if (!context) return false;
    std::size_t begin = 0;
    bool ok = true;
    for (std::size_t i = 0; i < bandEnds_.size(); ++i) {
        const int first = static_cast<int>(i) * bandRows_;
        const int count = std::min(bandRows_, height_ - first);
        const std::size_t expected = rowBytes * static_cast<std::size_t>(count);
        const std::size_t got =
            ZSTD_decompressDCtx(context, rows.data(), expected, data_.data() + begin, bandEnds_[i] - begin);
        if (ZSTD_isError(got) || got != expected) {
            ok = false;
            break;
        }
        band(first, count, rows.data());
        begin = bandEnds_[i];
    }
    ZSTD_freeDCtx(context);
    return ok;
}

bool PackedPixels::unpackInto(std::uint8_t* rgba, int threads) const {
    if (empty() || !rgba) return false;
    const std::size_t rowBytes = rowBytesOf(width_);
    const int bands = static_cast<int>(bandEnds_.size());
    const int helpers = std::clamp(threads, 1, bands) - 1;
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    // Each thread takes the next band not yet taken.
    auto work = [&] {
        ZSTD_DCtx* context = ZSTD_createDCtx();
        if (!context) {
            ok = false;
            return;
        }
        for (int i = next++; i < bands && ok; i = next++) {
            const std::size_t begin = i == 0 ? 0 : bandEnds_[static_cast<std::size_t>(i) - 1];
            const int first = i * bandRows_;
            const std::size_t expected = rowBytes * static_cast<std::size_t>(std::min(bandRows_, height_ - first));
            const std::size_t got =
                ZSTD_decompressDCtx(context, rgba + rowBytes * static_cast<std::size_t>(first), expected,
                                    data_.data() + begin, bandEnds_[static_cast<std::size_t>(i)] - begin);
            if (ZSTD_isError(got) || got != expected) ok = false;
        }
        ZSTD_freeDCtx(context);
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
    return ok;
}

#else

PackedPixels PackedPixels::pack(int, int, const std::vector<std::uint8_t>&) { return {}; }

PackedPixels PackedPixels::packPngFile(const std::string&, std::string& error) {
    error = "this build does not pack pictures";
    return {};
}

bool PackedPixels::unpack(const BandSink&) const { return false; }

bool PackedPixels::unpackInto(std::uint8_t*, int) const { return false; }

#endif

} // namespace engine
