/*
 * Gathers visible quads into one vertex array and groups neighbours with equal state into batches.
 * add filters the quads through canShow and asks batchFor for the batch to extend; a batch stores
 * no vertices, just a range of quads in the shared array. Draw order is kept because only the last
 * batch is ever extended.
 */
#include "engine/renderer/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

bool samePoint(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool isClear(const Color4B& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

} // namespace

bool canShow(const Quad& quad, bool plainProgram) {
    const Vertex* v = quad.corners;
    // Four corners on one point: both triangles have no area, so no fragments.
    if (samePoint(v[0].position, v[1].position) && samePoint(v[0].position, v[2].position) &&
        samePoint(v[0].position, v[3].position)) {
        return false;
    }
    // A zero source under premultiplied blending adds nothing and keeps all of the destination.
    if (plainProgram && isClear(v[0].color) && isClear(v[1].color) && isClear(v[2].color) && isClear(v[3].color)) {
        return false;
    }
    return true;
}

DrawList::DrawList() {
    vertices_.reserve(4 * 1024);
    batches_.reserve(32);
}

void DrawList::clear() {
    vertices_.clear();
    // Drops the references, keeps the storage.
    for (std::size_t i = 0; i < batchCount_; ++i) {
        batches_[i].texture.reset();
        batches_[i].program.reset();
    }
    batchCount_ = 0;
}

// The returned reference holds until batches_ next grows, so it must not be kept across another
// call.
DrawBatch& DrawList::batchFor(Texture2D* texture, ShaderProgram* program, const Scissor& scissor) {
    if (batchCount_ > 0) {
        DrawBatch& last = batches_[batchCount_ - 1];
        if (last.texture == texture && last.program == program && last.scissor == scissor) return last;
    }
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    DrawBatch& batch = batches_[batchCount_++];
    batch.texture = texture;
    batch.program = program;
    batch.scissor = scissor;
    // The range starts at the current end of the vertices, so the batch must be opened before its
    // first quad is appended.
    batch.firstQuad = quadCount();
    batch.quadCount = 0;
    return batch;
}

std::size_t DrawList::add(Texture2D* texture, ShaderProgram* program, const Scissor& scissor,
                          std::span<const Quad> quads) {
    // With 16,380 quads stored and 10 offered, 4 are taken and the caller has to submit before
    // offering the other 6.
    const std::size_t taken = std::min(quads.size(), getRoom());
    DrawBatch* batch = nullptr;
    for (const Quad& quad : quads.first(taken)) {
        if (!canShow(quad, program == nullptr)) continue;
        // Opened at the first visible quad, so a span with nothing to show leaves no empty batch
        // behind.
        if (!batch) batch = &batchFor(texture, program, scissor);
        vertices_.insert(vertices_.end(), std::begin(quad.corners), std::end(quad.corners));
        ++batch->quadCount;
    }
    return taken;
}

} // namespace engine
