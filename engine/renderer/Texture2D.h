#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/PackedPixels.h"
#include "engine/renderer/TextureUploader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture for drawing. It holds its pixels (RGBA, premultiplied alpha, top
// row first), plain or packed, until a renderer first binds it with a GL
// context current, then lives in video memory only. Headless, it is just its
// size and pixels.
class Texture2D : public Ref {
public:
    // Size only: nothing to draw (headless stand-ins).
    static Texture2D* create(const std::string& path, int width, int height);
    // `pixels` is width × height × 4 bytes, premultiplied RGBA, top row first;
    // a buffer of the wrong size gives none (logged).
    static Texture2D* createWithPixels(const std::string& path, int width, int height,
                                       std::vector<std::uint8_t> pixels);
    // Kept packed until first bound, then unpacked a band at a time straight
    // into video memory; an empty `packed` gives none (logged).
    static Texture2D* createWithPackedPixels(const std::string& path, PackedPixels packed);

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The GL texture name; 0 while the texture has no GL object.
    unsigned getName() const { return name_; }

    // Overwrites the picture (a label whose text changed); uploaded at the next bind.
    void setPixels(int width, int height, std::vector<std::uint8_t> pixels);
    // Pixels, plain or packed, waiting for the next bind to upload them.
    bool hasPendingPixels() const { return !pixels_.empty() || packed_; }
    bool isPacked() const { return packed_ != nullptr; }
    // Packed pixels start on their way into video memory on the view's
    // upload thread, when it has one, so that the bind that first draws them
    // has little or nothing left to wait for; nothing else changes. Call it
    // as soon as the picture is known to be drawn soon.
    void prepareToDraw();
    bool isUploadStarted() const { return upload_ != nullptr; }
    // The GL name for drawing: uploads pending pixels first. 0 when there is
    // no GL context or nothing to draw.
    unsigned bind();
    // Puts about `maxBytes` of the pending pixels into video memory, so that
    // a large picture can go there over a few frames: plain pixels all at
    // once, packed ones a band or more (a bind puts the rest). The bytes it
    // put there; 0 without a GL context.
    std::size_t uploadSome(std::size_t maxBytes);
    // How every picture is sampled, set on the texture bound now: linear,
    // clamped at the edges (non-power-of-two pictures need it under GL ES 2).
    static void setSamplingOfBoundTexture();

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    Texture2D() = default;
    bool init(const std::string& path, int width, int height);
    bool init(const std::string& path, int width, int height, std::vector<std::uint8_t> pixels);
    bool init(const std::string& path, PackedPixels packed);
    ~Texture2D() override;

private:
    // Drops a name whose GL context has gone.
    void forgetStaleName();
    std::size_t upload(std::size_t maxBytes);
    std::size_t uploadPackedBands(std::size_t maxBytes);
    // Takes the name the upload thread made, or uploads here when it failed.
    void finishStartedUpload();
    void releaseGLObject();

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;                // waiting for upload; empty once in video memory
    std::shared_ptr<const PackedPixels> packed_;      // the same, packed; none once in video memory
    int packedBandsUploaded_ = 0;                     // of packed_, from the top, into name_
    std::shared_ptr<TextureUploader::Upload> upload_; // its upload on the upload thread, until bound
    unsigned name_ = 0;
    std::uint32_t generation_ = 0; // GLContext generation that `name_` belongs to
};

} // namespace engine
