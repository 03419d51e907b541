#pragma once

#include "engine/base/RefPtr.h"
#include "engine/renderer/ShaderProgram.h"

namespace engine {

// Shader programs that many nodes share, built at first use and kept until
// reset, so that a hundred grey cards link one program rather than a hundred.
// Each links again by itself on a new GL context.
class ShaderCache {
public:
    static ShaderCache& getInstance();
    // Drops every program (tests, shutdown).
    static void resetInstance();

    // The standard program with its colours turned grey by NTSC luma weights,
    // so a picture keeps its brightness as the eye sees it. Its attribute
    // locations are bound; it links at first use with a context current.
    ShaderProgram* getGreyProgram();

    ShaderCache(const ShaderCache&) = delete;
    ShaderCache& operator=(const ShaderCache&) = delete;

private:
    ShaderCache() = default;

    RefPtr<ShaderProgram> grey_;
};

} // namespace engine
