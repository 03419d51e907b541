#include "engine/renderer/GLRenderer.h"

#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLContext.h"
#include "engine/renderer/Projection.h"

#include <cstddef>

namespace engine {
namespace {

// 16-bit indices address 65,536 vertices: 16,384 quads per draw call.
constexpr std::size_t kMaxQuadsPerDraw = 16384;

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

const void* byteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

} // namespace

GLRenderer::GLRenderer() { vertices_.reserve(4 * 1024); }

GLRenderer::~GLRenderer() {
    batchTexture_.reset();
    batchProgram_.reset();
    if (!ready_ || !GLContext::isCurrent()) return;
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

bool GLRenderer::init() {
    if (!GLContext::isCurrent()) {
        log("renderer", "no GL context: nothing will be drawn");
        return false;
    }
    GLContext::getInstance().contextCreated();
    standardProgram_ = ShaderProgram::createPositionTextureColor();
    if (!standardProgram_ || !standardProgram_->link()) {
        log("renderer", "the standard shader program does not build: nothing will be drawn");
        return false;
    }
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
    vertices_.clear();
    if (!ready_) return;
    if (!(designSize == designSize_) || projection_ == Mat4(1.0f)) {
        designSize_ = designSize;
        projection_ = makeDefaultProjection(designSize_);
    }
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(clearColor_.r / 255.0f, clearColor_.g / 255.0f, clearColor_.b / 255.0f, clearColor_.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GLRenderer::endFrame() {
    flush();
    clips_.clear();
    if (ready_) glDisable(GL_SCISSOR_TEST);
    batchTexture_.reset();
    batchProgram_.reset();
    lastStats_ = stats_;
    if (capture_) {
        readPixels(*capture_);
        capture_ = nullptr;
    }
}

void GLRenderer::drawQuads(Texture2D* texture, ShaderProgram* program, std::span<const Quad> quads) {
    if (!ready_ || quads.empty()) return;
    if (texture != batchTexture_.get() || program != batchProgram_.get()) {
        flush();
        batchTexture_ = texture;
        batchProgram_ = program;
    }
    for (const Quad& quad : quads) {
        if (vertices_.size() >= kMaxQuadsPerDraw * 4) flush();
        vertices_.insert(vertices_.end(), std::begin(quad.corners), std::end(quad.corners));
    }
}

void GLRenderer::flush() {
    if (vertices_.empty()) return;
    std::size_t quadCount = vertices_.size() / 4;
    ShaderProgram* program = batchProgram_ ? batchProgram_.get() : standardProgram_.get();
    Texture2D* texture = batchTexture_ ? batchTexture_.get() : whiteTexture_.get();
    glActiveTexture(GL_TEXTURE0);
    bool drawable = program->use(projection_) && texture->bind() != 0;
    if (drawable) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        setVertexLayout();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT, byteOffset(0));
        ++stats_.drawCalls;
        stats_.quads += quadCount;
    }
    vertices_.clear();
}

void GLRenderer::setVertexLayout() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(ShaderProgram::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(offsetof(Vertex, position)));
    glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(offsetof(Vertex, color)));
    glVertexAttribPointer(ShaderProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(offsetof(Vertex, texCoord)));
}

void GLRenderer::pushClip(const Rect& worldRect) {
    flush();
    clips_.push(worldRect);
    applyClip();
}

void GLRenderer::popClip() {
    flush();
    clips_.pop();
    applyClip();
}

void GLRenderer::applyClip() {
    if (!ready_) return;
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    PixelRect box = ClipStack::toPixels(clips_.top(), designSize_, viewportWidth_, viewportHeight_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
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
        std::copy_n(&bottomUp[(rows - 1 - row) * rowBytes], rowBytes, &out[row * rowBytes]);
    }
    return true;
}

} // namespace engine
