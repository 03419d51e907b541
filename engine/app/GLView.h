#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/renderer/TextureUploader.h"

#include <memory>
#include <string>

namespace engine {

// Bits per channel the window's GL context is asked for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

enum class ResolutionPolicy {
    // The design area is stretched to the frame's width and height independently.
    ExactFit,
};

// The view the game draws into: the frame (window pixels) and the design
// resolution that game coordinates are in. The base class is the headless view;
// the desktop backend derives its window from it.
class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0.0f, 0.0f}; }
    // Window pixels (y down) to design coordinates (y up).
    Vec2 convertFromFramePixels(const Vec2& pixel) const;
    float getScaleX() const;
    float getScaleY() const;

    // Backend hooks; the headless view has no window.
    virtual bool isOpenGLReady() const { return false; }
    virtual void swapBuffers() {}
    virtual void end() {}

    // The thread that puts packed pictures into video memory beside the main
    // thread, made on the first ask (with its GL context: a few milliseconds
    // and megabytes, so not before a picture needs it); none when the
    // backend has no upload context. Main thread.
    TextureUploader* getTextureUploader();
    // Ends the upload thread, once the uploads under way are done; later
    // asks get none. Backends call it before their own context goes.
    void endTextureUploads();

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    GLView() = default;
    ~GLView() override;
    bool init(const std::string& name);
    // Backend hook: a GL context sharing this view's objects, or none.
    virtual std::unique_ptr<UploadContext> createUploadContext() { return nullptr; }

private:
    std::string name_;
    Size frameSize_{1280.0f, 720.0f};
    Size designSize_{1280.0f, 720.0f};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    std::unique_ptr<TextureUploader> uploader_;
    bool uploaderAsked_ = false; // asked once: a backend without one is not asked again
};

} // namespace engine
