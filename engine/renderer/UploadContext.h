#pragma once

namespace engine {

// A second GL context in the drawing context's share group, which the
// platform makes on the main thread for one other thread to put textures
// into video memory while the main thread goes on drawing.
class UploadContext {
public:
    UploadContext() = default;
    UploadContext(const UploadContext&) = delete;
    UploadContext& operator=(const UploadContext&) = delete;
    // On the main thread, once no thread has it current.
    virtual ~UploadContext() = default;

    // Makes it current on the calling thread; false when it cannot be.
    virtual bool makeCurrent() = 0;
    // Lets the calling thread go of it, as that thread ends.
    virtual void release() = 0;
};

} // namespace engine
