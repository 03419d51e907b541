/*
 * Moves a picture from main memory into a GL texture, by one of three routes: plain pixels in a
 * single call, packed pixels band by band on this thread, or packed pixels through the view's
 * upload thread. bind() and uploadSome() first collect a started upload, then drop a name from a
 * lost context, then upload what is pending; that order keeps name_, generation_ and the band
 * count in step. Source pixels are released once they have been uploaded, so a texture that loses
 * its context afterwards cannot be restored from here.
 */
#include "engine/renderer/Texture2D.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLContext.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Texture2D* Texture2D::create(const std::string& path, int width, int height) {
    return createInitialized<Texture2D>(path, width, height);
}

Texture2D* Texture2D::createWithPixels(const std::string& path, int width, int height,
                                       std::vector<std::uint8_t> pixels) {
    return createInitialized<Texture2D>(path, width, height, std::move(pixels));
}

Texture2D* Texture2D::createWithPackedPixels(const std::string& path, PackedPixels packed) {
    return createInitialized<Texture2D>(path, std::move(packed));
}

bool Texture2D::init(const std::string& path, int width, int height) {
    path_ = path;
    width_ = width;
    height_ = height;
    return true;
}

bool Texture2D::init(const std::string& path, int width, int height, std::vector<std::uint8_t> pixels) {
    // The sign test comes first because a negative size would turn into a huge unsigned one.
    // Widening before multiplying keeps the product from overflowing int: 32768 by 32768 by 4 is
    // already 2^32. A 2 by 3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        log("texture", "bad pixel buffer for \"" + path + "\"");
        return false;
    }
    init(path, width, height);
    pixels_ = std::move(pixels);
    return true;
}

bool Texture2D::init(const std::string& path, PackedPixels packed) {
    if (packed.empty()) {
        log("texture", "no packed pixels for \"" + path + "\"");
        return false;
    }
    init(path, packed.getWidth(), packed.getHeight());
    // Shared, so that an upload on the other thread can keep reading the packed data even when
    // this texture lets go of it.
    packed_ = std::make_shared<const PackedPixels>(std::move(packed));
    return true;
}

Texture2D::~Texture2D() {
    // A name the upload thread is making would be left to nobody.
    if (upload_ && GLContext::isCurrent()) finishStartedUpload();
    releaseGLObject();
}

// A wrong buffer size leaves the old picture in place. A started upload is collected before the
// new pixels are stored, since collecting it later would put the old picture's name in their
// place. An existing name is kept, and the next upload redefines its size and contents.
void Texture2D::setPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        log("texture", "bad pixel buffer for \"" + path_ + "\"");
        return;
    }
    if (upload_) finishStartedUpload();
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    packed_ = nullptr;
    packedBandsUploaded_ = 0;
}

void Texture2D::prepareToDraw() {
    // Bands already in its texture: the rest go there at the next bind.
    if (!packed_ || upload_ || packedBandsUploaded_ > 0 || !GLContext::isCurrent() || !Director::hasInstance()) return;
    GLView* view = Director::getInstance().getOpenGLView();
    TextureUploader* uploader = view ? view->getTextureUploader() : nullptr;
    // packed_ stays set while the upload runs, as the fallback if that thread delivers no name.
    if (uploader) upload_ = uploader->start(packed_);
}

void Texture2D::finishStartedUpload() {
    // Moved out first, so that the upload counts as collected whichever way this ends. wait()
    // gives the finished name, or 0 on failure; packed_ is then still there and the caller's next
    // step uploads it on this thread.
    const std::shared_ptr<TextureUploader::Upload> started = std::move(upload_);
    const unsigned name = started->wait();
    if (name == 0) {
        logOnce("texture", "upload-thread:" + path_,
                "texture \"" + path_ + "\" did not go to video memory on the upload thread; uploading it here");
        return;
    }
    // Frees the name held so far, which would leak if it were simply overwritten.
    releaseGLObject();
    name_ = name;
    generation_ = started->getGeneration();
    packed_ = nullptr;
}

void Texture2D::forgetStaleName() {
    if (name_ == 0 || generation_ == GLContext::getInstance().getGeneration()) return;
    // The context it was made in is gone; so is the name, and any bands already in it.
    name_ = 0;
    // With the count back at 0, the next upload allocates storage again and starts from the top
    // row.
    packedBandsUploaded_ = 0;
    if (!hasPendingPixels()) {
        logOnce("texture", "stale:" + path_, "texture \"" + path_ + "\" outlived its GL context");
    }
}

// Without a context this returns 0 and keeps the pixels for a later call. SIZE_MAX sets no budget,
// so all remaining packed bands go in at once. A texture made from a size alone has nothing to
// upload and gives 0 too.
unsigned Texture2D::bind() {
    if (!GLContext::isCurrent()) return 0;
    if (upload_) finishStartedUpload();
    forgetStaleName();
    if (hasPendingPixels()) upload(SIZE_MAX);
    if (name_ != 0) glBindTexture(GL_TEXTURE_2D, name_);
    return name_;
}

std::size_t Texture2D::uploadSome(std::size_t maxBytes) {
    if (!GLContext::isCurrent()) return 0;
    if (upload_) finishStartedUpload();
    forgetStaleName();
    return hasPendingPixels() ? upload(maxBytes) : 0;
}

std::size_t Texture2D::upload(std::size_t maxBytes) {
    if (name_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        name_ = name;
        generation_ = GLContext::getInstance().getGeneration();
    }
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (packed_) return uploadPackedBands(maxBytes);
    setSamplingOfBoundTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const std::size_t bytes = pixels_.size();
    pixels_.clear();
    // clear() alone would keep the vector's memory allocated.
    pixels_.shrink_to_fit();
    return bytes;
}

void Texture2D::setSamplingOfBoundTexture() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::size_t Texture2D::uploadPackedBands(std::size_t maxBytes) {
    if (packedBandsUploaded_ == 0) {
        setSamplingOfBoundTexture();
        // The null pointer allocates the full texture without filling it; the bands then fill it
        // from the top, possibly over several calls.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    const std::size_t bandBytes = std::max<std::size_t>(1, packed_->getBandBytes());
    const int left = packed_->getBandCount() - packedBandsUploaded_;
    // With bands of 300,000 bytes and 5 left, a budget of 1,000,000 gives 3 bands, 100,000 gives 1
    // so that each call makes progress, and SIZE_MAX gives 5. The clamp needs left to be at least
    // 1, which holds because packed_ is dropped along with its last band.
    const int bands =
        static_cast<int>(std::clamp<std::size_t>(maxBytes / bandBytes, 1, static_cast<std::size_t>(left)));
    std::size_t bytes = 0;
    const bool whole = packed_->unpackBands(
        packedBandsUploaded_, bands, [this, &bytes](int firstRow, int rows, const std::uint8_t* rgba) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            bytes += static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows) * 4u;
        });
    packedBandsUploaded_ += bands;
    if (!whole) log("texture", "packed pixels of \"" + path_ + "\" do not unpack whole");
    // Data that fails to unpack is dropped as well, so that later binds do not try and log it
    // again.
    if (!whole || packedBandsUploaded_ >= packed_->getBandCount()) {
        packed_ = nullptr;
        packedBandsUploaded_ = 0;
    }
    return bytes;
}

// Deletes the name only in the generation that made it, since a newer context may have given the
// same number to another texture. The name is forgotten in either case.
void Texture2D::releaseGLObject() {
    if (name_ == 0) return;
    if (GLContext::isCurrent() && generation_ == GLContext::getInstance().getGeneration()) {
        GLuint name = name_;
        glDeleteTextures(1, &name);
    }
    name_ = 0;
}

} // namespace engine
