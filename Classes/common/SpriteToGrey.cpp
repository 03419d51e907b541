#include "common/Untility.h"

#include "engine/base/Log.h"
#include "engine/renderer/GLContext.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

namespace {

constexpr const char* kTag = "spriteToGrey";

// NTSC luma weights: grey that keeps the picture's brightness as the eye sees it.
constexpr const char* kGreyFragmentSource = R"(varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

void logPendingGLError(int line) {
    const unsigned error = engine::takeGLError();
    if (error == 0) return;
    char text[160];
    std::snprintf(text, sizeof text, "OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, "spriteToGrey", line);
    engine::log(kTag, text);
}

engine::Sprite* spriteOf(engine::Node* node) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) return image->getInnerSprite();
    return dynamic_cast<engine::Sprite*>(node);
}

} // namespace

void spriteToGrey(engine::Node* node) {
    engine::Sprite* sprite = spriteOf(node);
    if (!sprite) return;
    if (!engine::GLContext::isCurrent()) {
        engine::logOnce(kTag, "no-context", "no GL context: pictures keep their colours");
        return;
    }
    using engine::ShaderProgram;
    ShaderProgram* program = ShaderProgram::createWithSources(
        "grey", ShaderProgram::positionTextureColorVertexSource(), kGreyFragmentSource);
    if (!program) return;
    sprite->setShaderProgram(program);
    logPendingGLError(__LINE__);
    program->bindAttributeLocation(ShaderProgram::kAttribNamePosition, ShaderProgram::kAttribPosition);
    program->bindAttributeLocation(ShaderProgram::kAttribNameColor, ShaderProgram::kAttribColor);
    program->bindAttributeLocation(ShaderProgram::kAttribNameTexCoord, ShaderProgram::kAttribTexCoord);
    logPendingGLError(__LINE__);
    const bool linked = program->link();
    logPendingGLError(__LINE__);
    program->updateUniforms();
    logPendingGLError(__LINE__);
    if (!linked) {
        // A failed program draws nothing; a picture in colour beats a hole.
        engine::log(kTag, "the grey program failed; the picture keeps its colours");
        sprite->setShaderProgram(nullptr);
    }
}
