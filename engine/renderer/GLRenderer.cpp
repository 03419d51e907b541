/*
 * Turns a frame's quads into draw calls in two stages: drawQuads stores them with the scissor then
 * in force, and submit, at the frame's end or when the list is full, uploads the vertices and
 * draws the batches in order. init must succeed first, or drawing does nothing; each frame then
 * runs from beginFrame through draws and clips to endFrame. The sent values are remembered across
 * frames until init, the bound ones within a single submit.
 */
#include "engine/renderer/GLRenderer.h"

#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLContext.h"
#include "engine/renderer/Projection.h"

#include <cstddef>

namespace engine {
namespace {

constexpr std::size_t kMaxQuadsPerDraw = DrawList::kMaxQuads;

// Two triangles per quad share the diagonal from corner 0 to corner 2: quad 2 gets 8, 9, 10, 10,
// 11, 8. The last quad ends at index 16,383 × 4 + 3 = 65,535, the largest a GLushort holds.
std::vector<GLushort> makeQuadIndices() {
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        GLushort* i = &indices[q * 6];
        i[0] = base;
        i[1] = static_cast<GLushort>(base + 1);
        i[2] = static_cast<GLushort>(base + 2);
        i[3] = static_cast<GLushort>(base + 2);
        i[4] = static_cast<GLushort>(base + 3);
        i[5] = base;
    }
    return indices;
}

// While a buffer is bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* byteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

} // namespace

GLRenderer::GLRenderer() = default;

GLRenderer::~GLRenderer() {
    drawList_.clear();
    if (!ready_ || !GLContext::isCurrent()) return;
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

bool GLRenderer::init() {
    if (!GLContext::isCurrent()) {
        log("renderer", "no GL context: nothing will be drawn");
        return false;
    }
    // Comes before the program, texture and buffers are made, so that they belong to the new
    // generation.
    GLContext::getInstance().contextCreated();
    // A fresh context has its defaults, not what an earlier one was given.
    stateSet_ = false;
    sentViewportWidth_ = 0;
    sentViewportHeight_ = 0;
    clearColorSent_ = false;
    standardProgram_ = ShaderProgram::createPositionTextureColor();
    if (!standardProgram_ || !standardProgram_->link()) {
        log("renderer", "the standard shader program does not build: nothing will be drawn");
        return false;
    }
    // Bound for batches without a texture, so plain colour needs no program of its own.
    whiteTexture_ = Texture2D::createWithPixels("<white>", 1, 1, {255, 255, 255, 255});

    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    std::vector<GLushort> indices = makeQuadIndices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(ShaderProgram::kAttribPosition);
    glEnableVertexAttribArray(ShaderProgram::kAttribColor);
    glEnableVertexAttribArray(ShaderProgram::kAttribTexCoord);
    ready_ = true;
    return true;
}

void GLRenderer::setViewportSize(int pixelsWide, int pixelsHigh) {
    viewportWidth_ = pixelsWide > 0 ? pixelsWide : 1;
    viewportHeight_ = pixelsHigh > 0 ? pixelsHigh : 1;
}

void GLRenderer::beginFrame(const Size& designSize) {
    stats_ = {};
    clips_.clear();
    scissor_ = {};
    drawList_.clear();
    if (!ready_) return;
    // The identity test catches the first frame: designSize_ starts at 1280 × 720, so a design of
    // that size would otherwise never get its projection.
    if (!(designSize == designSize_) || projection_ == Mat4(1.0f)) {
        designSize_ = designSize;
        projection_ = makeDefaultProjection(designSize_);
    }
    // Only this renderer sets the context's state, so what it set stays: a
    // software driver pays for each call, even one that changes nothing.
    if (!stateSet_) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // The source is added as it is and the destination scaled by one minus alpha: (128, 0, 0,
        // 128) over white gives about (255, 127, 127).
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        stateSet_ = true;
    }
    if (viewportWidth_ != sentViewportWidth_ || viewportHeight_ != sentViewportHeight_) {
        glViewport(0, 0, viewportWidth_, viewportHeight_);
        sentViewportWidth_ = viewportWidth_;
        sentViewportHeight_ = viewportHeight_;
    }
    if (!clearColorSent_ || !(clearColor_ == sentClearColor_)) {
        glClearColor(clearColor_.r / 255.0f, clearColor_.g / 255.0f, clearColor_.b / 255.0f, clearColor_.a / 255.0f);
        sentClearColor_ = clearColor_;
        clearColorSent_ = true;
    }
    // The scissor test is off here: every submit ends with it off.
    // Nothing tests depth or stencil, so only colour is cleared: clearing the
    // other two buffers cost a software rasteriser a pass over each, per frame.
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::endFrame() {
    // Must precede the copy of the statistics, which drawBatch counts, and the capture, which
    // reads the drawn pixels.
    submit();
    clips_.clear();
    scissor_ = {};
    lastStats_ = stats_;
    if (capture_) {
        readPixels(*capture_);
        // Dropped even if the read failed, so a pointer to the caller's vector is not kept past
        // this frame.
        capture_ = nullptr;
    }
}

void GLRenderer::drawQuads(Texture2D* texture, ShaderProgram* program, std::span<const Quad> quads) {
    if (!ready_) return;
    while (!quads.empty()) {
        // Submitting early keeps the draw order and makes room, so the loop always advances:
        // 20,000 visible quads on an empty list go in as 16,384 and then 3,616.
        if (drawList_.getRoom() == 0) submit();
        quads = quads.subspan(drawList_.add(texture, program, scissor_, quads));
    }
}

void GLRenderer::submit() {
    if (drawList_.empty()) {
        // A list without vertices has no batches to draw; clearing it is enough.
        drawList_.clear();
        return;
    }
    std::span<const Vertex> vertices = drawList_.getVertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the whole store, so the driver can supply fresh memory instead of waiting for draws
    // that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // The attribute pointers refer to the array buffer bound at this moment, so the vertex buffer
    // must be bound first.
    setVertexLayout();
    glActiveTexture(GL_TEXTURE0);
    // Nothing is known to be bound at the start: other GL work (uploads, links) may have run since.
    boundProgram_ = nullptr;
    boundTexture_ = nullptr;
    glDisable(GL_SCISSOR_TEST);
    boundScissor_ = {};
    for (const DrawBatch& batch : drawList_.getBatches()) drawBatch(batch);
    // glClear obeys the scissor test, so leaving it on would confine the next frame's clear to the
    // last box.
    if (boundScissor_.enabled) glDisable(GL_SCISSOR_TEST);
    drawList_.clear();
}

void GLRenderer::drawBatch(const DrawBatch& batch) {
    // An empty clip shows nothing, and glScissor rejects negative sizes.
    if (batch.scissor.enabled && (batch.scissor.box.width <= 0 || batch.scissor.box.height <= 0)) return;
    ShaderProgram* program = batch.program ? batch.program.get() : standardProgram_.get();
    Texture2D* texture = batch.texture ? batch.texture.get() : whiteTexture_.get();
    if (program != boundProgram_) {
        // A program that cannot be used costs this batch alone; the loop in submit goes on with
        // the next.
        if (!program->use(projection_)) return;
        boundProgram_ = program;
    }
    if (texture != boundTexture_) {
        if (texture->bind() == 0) return;
        boundTexture_ = texture;
    }
    if (!(batch.scissor == boundScissor_)) {
        if (!batch.scissor.enabled) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            // Going from one clip to another just moves the box, as the test is already on.
            if (!boundScissor_.enabled) glEnable(GL_SCISSOR_TEST);
            glScissor(batch.scissor.box.x, batch.scissor.box.y, batch.scissor.box.width, batch.scissor.box.height);
        }
        boundScissor_ = batch.scissor;
    }
    // Six two-byte indices per quad: a batch of 2 quads from quad 3 draws 12 indices starting at
    // byte 36.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_SHORT,
                   byteOffset(batch.firstQuad * 6 * sizeof(GLushort)));
    ++stats_.drawCalls;
    stats_.quads += batch.quadCount;
}

void GLRenderer::setVertexLayout() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(ShaderProgram::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(offsetof(Vertex, position)));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(offsetof(Vertex, color)));
    glVertexAttribPointer(ShaderProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(offsetof(Vertex, texCoord)));
}

void GLRenderer::pushClip(const Rect& worldRect) {
    clips_.push(worldRect);
    // Quads gathered earlier keep their own copy of the scissor, so a clip change needs no submit.
    updateScissor();
}

void GLRenderer::popClip() {
    clips_.pop();
    updateScissor();
}

void GLRenderer::updateScissor() {
    // With no clip left the scissor stays disabled, which means the whole framebuffer.
    scissor_ = {};
    if (clips_.empty()) return;
    scissor_.enabled = true;
    scissor_.box = ClipStack::toPixels(clips_.top(), designSize_, viewportWidth_, viewportHeight_);
}

bool GLRenderer::readPixels(std::vector<std::uint8_t>& out) const {
    if (!ready_ || !GLContext::isCurrent()) return false;
    auto rowBytes = static_cast<std::size_t>(viewportWidth_) * 4;
    auto rows = static_cast<std::size_t>(viewportHeight_);
    std::vector<std::uint8_t> bottomUp(rowBytes * rows);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewportWidth_, viewportHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.resize(bottomUp.size());
    for (std::size_t row = 0; row < rows; ++row) {
        // GL returns the bottom row first, so rows are copied in reverse: of 720 rows, output row
        // 0 comes from row 719.
        std::copy_n(&bottomUp[(rows - 1 - row) * rowBytes], rowBytes, &out[row * rowBytes]);
    }
    return true;
}

} // namespace engine
