#pragma once

#include "engine/renderer/PackedPixels.h"
#include "engine/renderer/UploadContext.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// Puts packed pictures into video memory on a thread of its own, through an
// upload context sharing the drawing context's objects, so that the main
// thread neither unpacks them nor waits for the driver to fill the fresh
// texture memory: it goes on building and drawing its frame and waits, at
// the first bind, only for what is left.
class TextureUploader {
public:
    // What the main thread waits for; one per picture.
    class Upload {
    public:
        // Blocks until the upload has run: the texture's GL name, made in the
        // context of generation `getGeneration()`; 0 when it failed (the
        // caller then uploads the picture itself).
        unsigned wait();
        std::uint32_t getGeneration() const { return generation_; }

    private:
        friend class TextureUploader;
        std::mutex mutex_;
        std::condition_variable doneChanged_;
        bool done_ = false;
        unsigned name_ = 0;
        std::uint32_t generation_ = 0;
    };

    // Threads that unpack a picture's bands beside the one that fills the texture.
    static constexpr int kUnpackThreads = 3;

    explicit TextureUploader(std::unique_ptr<UploadContext> context);
    // Finishes the uploads already started, then ends the thread and lets
    // the context go: main thread, while the drawing context still exists.
    ~TextureUploader();
    TextureUploader(const TextureUploader&) = delete;
    TextureUploader& operator=(const TextureUploader&) = delete;

    // Starts putting `packed` into a new texture, sampled as every picture
    // is. Main thread.
    std::shared_ptr<Upload> start(std::shared_ptr<const PackedPixels> packed);

private:
    struct Job {
        std::shared_ptr<const PackedPixels> packed;
        std::shared_ptr<Upload> upload;
    };
    void run();
    unsigned uploadOne(const PackedPixels& packed);

    std::unique_ptr<UploadContext> context_;
    std::mutex mutex_; // guards the queue and stopping_
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine
