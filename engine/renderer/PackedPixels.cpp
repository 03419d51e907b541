/*
 * Packs RGBA rows into independent zstd frames, one for each band of rows, and unpacks them in
 * order or on several threads. pack and packPngFile differ in where the rows come from; both feed
 * packRows, which fills one band buffer, compresses it and records where its frame ends. Unpacking
 * finds band i between the end of band i - 1 and its own end, with its first row at i * bandRows_.
 * Without zstd, packing gives an empty object and unpacking returns false.
 */
#include "engine/renderer/PackedPixels.h"

#include "engine/renderer/Image.h"
#include "engine/renderer/PlainRgbaPng.h"

#ifdef TESSAVO_HAS_ZSTD
#include <zstd.h>
#endif

#include <algorithm>
#include <atomic>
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
    // A width of 1000 makes rows of 4000 bytes, so 262144 / 4000 = 65 rows a band. The minimum of
    // 1 is for rows longer than a band, which would otherwise give a step of 0 and an endless
    // loop. The width must be above zero, as rowBytes divides here.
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
        // Room for the worst case is added first, so zstd cannot run out of space, and the vector
        // is cut back to what was written afterwards. The next frame then starts right behind this
        // one.
        data.resize(at + ZSTD_compressBound(sourceBytes));
        const std::size_t written =
            ZSTD_compressCCtx(context, data.data() + at, data.size() - at, band.data(), sourceBytes, kLevel);
        ok = !ZSTD_isError(written);
        if (ok) data.resize(at + written);
        ends.push_back(data.size());
    }
    ZSTD_freeCCtx(context);
    if (!ok) return {};
    // Asks for the slack of that worst-case growth back, since bytes() counts capacity and not
    // size.
    data.shrink_to_fit();
    return PackedPixels::fromBands(width, height, bandRows, std::move(data), std::move(ends));
}

} // namespace

// Nothing is checked here, so the arguments must agree: ascending ends within `data`, one for
// every `bandRows` rows of the height, with the last band allowed to be shorter.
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
    // The exact size match is what keeps the memcpy below inside `rgba` for every band.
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
    PlainRgbaPng png;
    if (png.open(fullPath, error) != PlainRgbaPng::Opened::Plain) return {};
    const std::size_t rowBytes = rowBytesOf(png.getWidth());
    std::vector<std::uint8_t*> rowPointers;
    // The first row is ignored because readRows carries on from where it last stopped. That works
    // only while packRows asks for bands in order and asks for each once.
    return packRows(png.getWidth(), png.getHeight(), [&](int, int rows, std::uint8_t* out) {
        rowPointers.resize(static_cast<std::size_t>(rows));
        for (std::size_t i = 0; i < rowPointers.size(); ++i) rowPointers[i] = out + i * rowBytes;
        if (!png.readRows(rowPointers.data(), rows, error)) return false;
        // Done in the band buffer before it is compressed, so the unpacked rows need no further
        // pass.
        premultiplyAlpha(out, rowBytes * static_cast<std::size_t>(rows));
        return true;
    });
}

bool PackedPixels::unpackBands(int first, int count, const BandSink& band) const {
    // An empty object fails here too, which also makes unpack() return false for it, as it asks
    // for 0 bands.
    if (empty() || first < 0 || first >= getBandCount() || count <= 0) return false;
    // Clamped against the bands that remain, so a huge `count` cannot overflow the sum: with 10
    // bands, first 8 and count 5, min(5, 2) gives an end of 10.
    const std::size_t end = static_cast<std::size_t>(first) + std::min(count, getBandCount() - first);
    const std::size_t rowBytes = rowBytesOf(width_);
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(std::min(bandRows_, height_)));
    ZSTD_DCtx* context = ZSTD_createDCtx();
    if (!context) return false;
    std::size_t begin = first == 0 ? 0 : bandEnds_[static_cast<std::size_t>(first) - 1];
    bool ok = true;
    for (std::size_t i = static_cast<std::size_t>(first); i < end; ++i) {
        // With 65 rows a band and a height of 150, band 2 starts at row 130 and holds the last 20
        // rows.
        const int firstRow = static_cast<int>(i) * bandRows_;
        const int rowCount = std::min(bandRows_, height_ - firstRow);
        const std::size_t expected = rowBytes * static_cast<std::size_t>(rowCount);
        const std::size_t got =
            ZSTD_decompressDCtx(context, rows.data(), expected, data_.data() + begin, bandEnds_[i] - begin);
        // A frame that unpacks to fewer bytes than its band needs counts as a failure too;
        // otherwise rows left in the buffer by the band before would be handed over.
        if (ZSTD_isError(got) || got != expected) {
            ok = false;
            break;
        }
        band(firstRow, rowCount, rows.data());
        begin = bandEnds_[i];
    }
    ZSTD_freeDCtx(context);
    return ok;
}

bool PackedPixels::unpackInto(std::uint8_t* rgba, int threads) const {
    if (empty() || !rgba) return false;
    const std::size_t rowBytes = rowBytesOf(width_);
    const int bands = static_cast<int>(bandEnds_.size());
    // The calling thread works as well, so it is taken off the count: 4 threads for 3 bands make 2
    // helpers, and 0 or a negative number makes none.
    const int helpers = std::clamp(threads, 1, bands) - 1;
    // These two are all that the threads write in common. Each index goes to one thread and each
    // band has its own rows in `rgba`, so the pixels need no lock.
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    // Each thread takes the next band not yet taken.
    auto work = [&] {
        // One context for each thread, since a zstd context cannot serve two decompressions at the
        // same time.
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
            // The other threads see this before taking another band and stop. Bands already
            // unpacked stay in `rgba`, so after a false result its contents are incomplete.
            if (ZSTD_isError(got) || got != expected) ok = false;
        }
        ZSTD_freeDCtx(context);
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < helpers; ++i) pool.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, so all of them must finish before it
    // returns.
    for (std::thread& thread : pool) thread.join();
    return ok;
}

#else

PackedPixels PackedPixels::pack(int, int, const std::vector<std::uint8_t>&) { return {}; }

PackedPixels PackedPixels::packPngFile(const std::string&, std::string& error) {
    error = "this build does not pack pictures";
    return {};
}

bool PackedPixels::unpackBands(int, int, const BandSink&) const { return false; }

bool PackedPixels::unpackInto(std::uint8_t*, int) const { return false; }

#endif

} // namespace engine
