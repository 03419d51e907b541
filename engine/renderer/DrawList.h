#pragma once

#include "engine/base/RefPtr.h"
#include "engine/renderer/ClipStack.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Vertex.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// The scissor a batch is drawn under.
struct Scissor {
    bool enabled = false; // off: the whole framebuffer
    PixelRect box;        // framebuffer pixels, when enabled
    bool operator==(const Scissor&) const = default;
};

// Consecutive quads that share texture, program and scissor: one draw call.
struct DrawBatch {
    RefPtr<Texture2D> texture;     // none: plain colour
    RefPtr<ShaderProgram> program; // none: the standard program
    Scissor scissor;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

// A frame's quads in draw order, gathered so that the GPU gets them in one
// upload and the fewest draw calls. Quads that cannot change a pixel are left
// out: those without area, and plain-program quads whose premultiplied colour
// is zero at every corner (blending them leaves the framebuffer as it was).
// The buffers keep their size from frame to frame.
class DrawList {
public:
    DrawList();

    void clear();
    // Appends what fits of `quads` (see getRoom) and returns how many were
    // taken, left-out quads included.
    std::size_t add(Texture2D* texture, ShaderProgram* program, const Scissor& scissor, std::span<const Quad> quads);
    // Quads that can still be added: 16-bit indices address 16,384 quads.
    std::size_t getRoom() const { return kMaxQuads - quadCount(); }
    bool empty() const { return vertices_.empty(); }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    std::span<const Vertex> getVertices() const { return vertices_; }
    std::span<const DrawBatch> getBatches() const { return {batches_.data(), batchCount_}; }

    static constexpr std::size_t kMaxQuads = 16384;

private:
    DrawBatch& batchFor(Texture2D* texture, ShaderProgram* program, const Scissor& scissor);

    std::vector<Vertex> vertices_;
    // Batches stay allocated across frames; only the first batchCount_ are this frame's.
    std::vector<DrawBatch> batches_;
    std::size_t batchCount_ = 0;
};

// Whether drawing `quad` can change the framebuffer at all.
bool canShow(const Quad& quad, bool plainProgram);

} // namespace engine
