#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A PNG file read with libpng when it is 8-bit RGBA without interlacing
// (what the art tools write), so that its rows go straight into memory the
// caller keeps. Builds without libpng (the browser's) open nothing.
class PlainRgbaPng {
public:
    enum class Opened { Plain, NotPlain, Failed };

    PlainRgbaPng();
    ~PlainRgbaPng();
    PlainRgbaPng(const PlainRgbaPng&) = delete;
    PlainRgbaPng& operator=(const PlainRgbaPng&) = delete;

    // Reads the header. NotPlain for another kind of PNG, Failed for a file
    // that does not open or read; `error` says which.
    Opened open(const std::string& fullPath, std::string& error);
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The next `count` rows (getWidth() * 4 bytes each, alpha not
    // premultiplied) into `rows`; false with the reason in `error`.
    bool readRows(std::uint8_t* const* rows, int count, std::string& error);

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
