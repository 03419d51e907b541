#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

namespace engine {

// A picture in video memory, or just its size when nothing draws.
class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& path, int width, int height);

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The GL texture name; 0 while the texture has no GL object.
    unsigned getName() const { return name_; }
    void setName(unsigned name) { name_ = name; }

protected:
    Texture2D(std::string path, int width, int height)
        : path_(std::move(path)), width_(width), height_(height) {}
    ~Texture2D() override;

private:
    std::string path_;
    int width_;
    int height_;
    unsigned name_ = 0;
};

} // namespace engine
