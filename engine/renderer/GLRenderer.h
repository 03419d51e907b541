#pragma once

#include "engine/base/RefPtr.h"
#include "engine/renderer/ClipStack.h"
#include "engine/renderer/DrawList.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/renderer/Texture2D.h"

#include <cstdint>
#include <vector>

namespace engine {

// The OpenGL (ES 2 style) renderer. A frame's quads are gathered in draw
// order (DrawList) and sent at the frame's end: one vertex upload, then one
// draw call for each run of quads that share texture, program and scissor,
// with GL state set only where it changes. Blending is premultiplied alpha
// everywhere (textures are premultiplied when decoded). Buffers grow to the
// largest frame and are reused, so a steady scene allocates nothing per frame.
class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Needs the GL context current; false (logged) when the standard program
    // does not build. Starts a new GLContext generation.
    bool init();
    // The framebuffer's size in pixels (window size times the DPI scale).
    void setViewportSize(int pixelsWide, int pixelsHigh);
    int getViewportWidth() const { return viewportWidth_; }
    int getViewportHeight() const { return viewportHeight_; }
    // Default black.
    void setClearColor(const Color4B& color) { clearColor_ = color; }

    void beginFrame(const Size& designSize) override;
    void endFrame() override;
    void drawQuads(Texture2D* texture, ShaderProgram* program, std::span<const Quad> quads) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    FrameStats getLastFrameStats() const override { return lastStats_; }

    const Mat4& getProjection() const { return projection_; }
    // The framebuffer as drawn so far: RGBA, top row first, width × height × 4
    // bytes. Call after endFrame and before the buffers are swapped.
    bool readPixels(std::vector<std::uint8_t>& out) const;
    // The next endFrame reads the finished frame into `out` (as readPixels)
    // before anyone swaps the buffers; once only. None cancels.
    void captureNextFrame(std::vector<std::uint8_t>* out) { capture_ = out; }

private:
    // Draws what was gathered and empties the list.
    void submit();
    void drawBatch(const DrawBatch& batch);
    void updateScissor();
    void setVertexLayout();

    RefPtr<ShaderProgram> standardProgram_;
    RefPtr<Texture2D> whiteTexture_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    DrawList drawList_;
    ClipStack clips_;
    Scissor scissor_; // the clip in force, as the next quads are drawn under it
    // GL state while a frame is submitted: what the last batch left bound.
    Scissor boundScissor_;
    ShaderProgram* boundProgram_ = nullptr;
    Texture2D* boundTexture_ = nullptr;
    Mat4 projection_{1.0f};
    Size designSize_{1280.0f, 720.0f};
    int viewportWidth_ = 1280;
    int viewportHeight_ = 720;
    Color4B clearColor_{0, 0, 0, 255};
    // What the context was last given (it keeps it between frames).
    bool stateSet_ = false;
    int sentViewportWidth_ = 0;
    int sentViewportHeight_ = 0;
    Color4B sentClearColor_{0, 0, 0, 0};
    bool clearColorSent_ = false;
    FrameStats stats_;
    FrameStats lastStats_;
    std::vector<std::uint8_t>* capture_ = nullptr;
    bool ready_ = false;
};

} // namespace engine
