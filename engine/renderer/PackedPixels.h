#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A picture's RGBA rows kept compressed (zstd, lossless) while nothing draws
// it: a sprite sheet takes a tenth of its size or less. Packed in bands of
// rows, so that unpacking needs one band's buffer at a time, never the
// whole picture. Builds without zstd (the browser's) pack nothing.
class PackedPixels {
public:
    PackedPixels() = default;
    // `rgba` is width × height × 4 bytes, top row first; none for an empty
    // picture, a buffer of another size, or a build without zstd.
    static PackedPixels pack(int width, int height, const std::vector<std::uint8_t>& rgba);
    // Reads an 8-bit RGBA PNG file (what the art tools write) and packs it a
    // band at a time as it is read, premultiplied as decodeImageFile makes
    // it, so its whole pixels are never in memory at once. None, with the
    // reason in `error`, for another kind of PNG (decode it whole and pack
    // that), a file that does not read, or a build without zstd.
    static PackedPixels packPngFile(const std::string& fullPath, std::string& error);

    bool empty() const { return bandEnds_.empty(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // What it holds in memory.
    std::size_t bytes() const { return data_.capacity() + bandEnds_.capacity() * sizeof(std::size_t); }

    // Hands each band to `band` in order, top to bottom: its first row, its
    // row count and its pixels (valid only during the call). False, with the
    // bands before it already handed over, when a band does not unpack.
    using BandSink = std::function<void(int firstRow, int rows, const std::uint8_t* rgba)>;
    bool unpack(const BandSink& band) const { return unpackBands(0, getBandCount(), band); }
    // The same for `count` bands from band `first` on (clamped to those there
    // are), so that a picture can go to video memory over a few frames.
    bool unpackBands(int first, int count, const BandSink& band) const;
    int getBandCount() const { return static_cast<int>(bandEnds_.size()); }
    // The pixels of a whole band (the last one may hold fewer).
    std::size_t getBandBytes() const {
        return static_cast<std::size_t>(width_) * 4u * static_cast<std::size_t>(bandRows_);
    }
    // Unpacks the whole picture into `rgba` (width × height × 4 bytes), the
    // bands shared among `threads` threads, the calling one among them: the
    // bands are independent. False when a band does not unpack.
    bool unpackInto(std::uint8_t* rgba, int threads) const;
    std::size_t unpackedBytes() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
    }

    // Bands already packed, one zstd frame each (the packer's own use).
    static PackedPixels fromBands(int width, int height, int bandRows, std::vector<std::uint8_t> data,
                                  std::vector<std::size_t> bandEnds);

private:
    int width_ = 0;
    int height_ = 0;
    int bandRows_ = 0;
    std::vector<std::uint8_t> data_;    // one zstd frame per band, back to back
    std::vector<std::size_t> bandEnds_; // where each band's frame ends in data_
};

} // namespace engine
