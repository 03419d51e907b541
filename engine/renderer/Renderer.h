#pragma once

#include "engine/base/Types.h"
#include "engine/renderer/Vertex.h"

#include <cstddef>
#include <span>

namespace engine {

class ShaderProgram;
class Texture2D;

// What one frame cost the GPU side.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
};

// What nodes draw through. The director visits the running scene into the
// renderer it was given; headless runs have none and draw nothing. Every
// drawing call has a default that ignores it, so a recording renderer in
// tests overrides only what it looks at.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& designSize) = 0;
    virtual void endFrame() = 0;

    // Quads in world coordinates, drawn in call order. A null texture draws
    // plain colour; a null program is the standard position-texture-colour one.
    virtual void drawQuads(Texture2D* texture, ShaderProgram* program, std::span<const Quad> quads) {
        (void)texture;
        (void)program;
        (void)quads;
    }
    // Limits drawing to `worldRect` (design coordinates, y up), intersected
    // with the clip already in force, until the matching popClip.
    virtual void pushClip(const Rect& worldRect) { (void)worldRect; }
    virtual void popClip() {}
    // The frame drawn last.
    virtual FrameStats getLastFrameStats() const { return {}; }
};

} // namespace engine
