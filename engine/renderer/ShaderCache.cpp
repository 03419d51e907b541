/*
 * Keeps one grey-drawing program for the whole process, made at the first request and handed out
 * again until resetInstance drops it. Making it only stores sources and attribute locations, so no
 * GL context is needed yet.
 */
#include "engine/renderer/ShaderCache.h"

namespace engine {
namespace {

// The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299. The sum
// is linear and alpha passes unchanged, so premultiplied colours stay premultiplied.
constexpr const char* kGreyFragmentSource = R"(varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

} // namespace

ShaderCache& ShaderCache::getInstance() {
    static ShaderCache cache;
    return cache;
}

void ShaderCache::resetInstance() { getInstance().grey_ = nullptr; }

ShaderProgram* ShaderCache::getGreyProgram() {
    if (grey_) return grey_.get();
    ShaderProgram* program = ShaderProgram::createWithSources("grey", ShaderProgram::positionTextureColorVertexSource(),
                                                              kGreyFragmentSource);
    // grey_ stays empty here, so the next call tries again.
    if (!program) return nullptr;
    program->bindAttributeLocation(ShaderProgram::kAttribNamePosition, ShaderProgram::kAttribPosition);
    program->bindAttributeLocation(ShaderProgram::kAttribNameColor, ShaderProgram::kAttribColor);
    program->bindAttributeLocation(ShaderProgram::kAttribNameTexCoord, ShaderProgram::kAttribTexCoord);
    grey_ = program;
    return program;
}

} // namespace engine
