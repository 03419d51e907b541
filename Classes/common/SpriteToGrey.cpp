/*
 * Switches a sprite, or the sprite inside an image view, to a shared grey shader program. The
 * program is assigned, linked and given its uniforms, with pending GL errors logged after each of
 * these steps so the line number tells which one raised them. A failed link takes the program off
 * the sprite again.
 */
#include "common/Untility.h"

#include "engine/base/Log.h"
#include "engine/renderer/GLContext.h"
#include "engine/renderer/ShaderCache.h"
#include "engine/renderer/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

namespace {

constexpr const char* kTag = "spriteToGrey";

void logPendingGLError(int line) {
    const unsigned error = engine::takeGLError();
    if (error == 0) return;
    char text[160];
    std::snprintf(text, sizeof text, "OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, "spriteToGrey", line);
    engine::log(kTag, text);
}

// The image view is tested first because its picture is an inner sprite, not the view itself. A
// null node gives null from both casts, which ends spriteToGrey early.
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
    // One program for every grey picture; it links on the first.
    engine::ShaderProgram* program = engine::ShaderCache::getInstance().getGreyProgram();
    if (!program) return;
    sprite->setShaderProgram(program);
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
