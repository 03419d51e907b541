#include "engine/renderer/TextureUploader.h"

#include "engine/renderer/GL.h"
#include "engine/renderer/GLContext.h"
#include "engine/renderer/Texture2D.h"

#include <new>

namespace engine {

unsigned TextureUploader::Upload::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    doneChanged_.wait(lock, [this] { return done_; });
    return name_;
}

TextureUploader::TextureUploader(std::unique_ptr<UploadContext> context)
    : context_(std::move(context)), thread_([this] { run(); }) {}

TextureUploader::~TextureUploader() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::shared_ptr<TextureUploader::Upload> TextureUploader::start(std::shared_ptr<const PackedPixels> packed) {
    auto upload = std::make_shared<Upload>();
    upload->generation_ = GLContext::getInstance().getGeneration();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({std::move(packed), upload});
    }
    wake_.notify_one();
    return upload;
}

void TextureUploader::run() {
    const bool current = context_ && context_->makeCurrent();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Started uploads still run: their textures wait for them.
            if (queue_.empty()) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        const unsigned name = current && job.packed ? uploadOne(*job.packed) : 0;
        {
            const std::lock_guard<std::mutex> lock(job.upload->mutex_);
            job.upload->name_ = name;
            job.upload->done_ = true;
        }
        job.upload->doneChanged_.notify_all();
    }
    if (current) context_->release();
}

unsigned TextureUploader::uploadOne(const PackedPixels& packed) {
    // Unpacked whole beside the upload: the driver's zeroing of the new
    // texture memory and the unpacking go on at the same time.
    std::unique_ptr<std::uint8_t[]> rgba(new (std::nothrow) std::uint8_t[packed.unpackedBytes()]);
    if (!rgba) return 0;
    bool unpacked = false;
    std::thread unpacking([&] { unpacked = packed.unpackInto(rgba.get(), kUnpackThreads); });
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Texture2D::setSamplingOfBoundTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, packed.getWidth(), packed.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    unpacking.join();
    if (unpacked) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, packed.getWidth(), packed.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba.get());
    }
    // Unbound, so that deleting it in the drawing context frees it; finished,
    // so that the drawing context sees every byte once it binds it.
    glBindTexture(GL_TEXTURE_2D, 0);
    glFinish();
    if (unpacked && glGetError() == GL_NO_ERROR) return name;
    glDeleteTextures(1, &name);
    return 0;
}

} // namespace engine
