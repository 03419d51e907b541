#pragma once

#include "engine/renderer/Renderer.h"

#include <vector>

namespace testing_support {

// Keeps every quad and clip a frame asked for, with no GPU: for checking
// what nodes hand the renderer (geometry, texture coordinates, colours).
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        engine::Texture2D* texture;
        engine::ShaderProgram* program;
        std::vector<engine::Quad> quads;
    };

    void beginFrame(const engine::Size&) override {
        draws.clear();
        clips.clear();
    }
    void endFrame() override {}
    void drawQuads(engine::Texture2D* texture, engine::ShaderProgram* program,
                   std::span<const engine::Quad> quads) override {
        draws.push_back({texture, program, {quads.begin(), quads.end()}});
    }
    void pushClip(const engine::Rect& worldRect) override { clips.push_back(worldRect); }

    std::vector<engine::Quad> allQuads() const {
        std::vector<engine::Quad> all;
        for (const Draw& d : draws) all.insert(all.end(), d.quads.begin(), d.quads.end());
        return all;
    }

    std::vector<Draw> draws;
    std::vector<engine::Rect> clips;
};

// The quad's extent in world space (its bottom-left and top-right corners).
inline engine::Rect quadBounds(const engine::Quad& quad) {
    engine::Vec2 lo(quad.corners[0].position.x, quad.corners[0].position.y);
    engine::Vec2 hi(quad.corners[2].position.x, quad.corners[2].position.y);
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

} // namespace testing_support
