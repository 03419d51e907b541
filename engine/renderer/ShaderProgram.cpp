/*
 * Turns stored GLSL sources into a linked GL program at the moment it is first used. Creation and
 * attribute binding only record data; use() calls link(), which calls build() to compile, bind
 * locations, link and look up uniforms. The program name is valid only together with the context
 * generation it was made in, so a new context leads to a fresh build from the kept sources. A
 * compile or link failure is remembered and ends further attempts, while a missing context merely
 * postpones them.
 */
#include "engine/renderer/ShaderProgram.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/GL.h"
#include "engine/renderer/GLContext.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

constexpr const char* kVertexSource = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kFragmentSource = R"(varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// GLSL ES needs a default float precision in fragment shaders; desktop GLSL
// 1.20 does not know the keyword without the GL_ES guard.
constexpr const char* kFragmentPrelude = "#ifdef GL_ES\nprecision mediump float;\n#endif\n";

// GL counts the closing NUL in the length, so 1 means an empty message. A log of "oops" plus a
// newline has length 6, and the trimming loop brings the text back to 4 characters.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) return "(no message)";
    std::string text(static_cast<std::size_t>(length), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

} // namespace

const char* ShaderProgram::positionTextureColorVertexSource() { return kVertexSource; }
const char* ShaderProgram::positionTextureColorFragmentSource() { return kFragmentSource; }

ShaderProgram* ShaderProgram::createWithSources(const std::string& name, const std::string& vertexSource,
                                                const std::string& fragmentSource) {
    return createInitialized<ShaderProgram>(name, vertexSource, fragmentSource);
}

bool ShaderProgram::init(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    name_ = name;
    vertexSource_ = vertexSource;
    // The prelude has to come before any float declaration in the fragment source. A source passed
    // in must not carry its own #version line, which GLSL wants ahead of everything else.
    fragmentSource_ = kFragmentPrelude + fragmentSource;
    return true;
}

ShaderProgram* ShaderProgram::createPositionTextureColor() {
    ShaderProgram* program = createWithSources("position-texture-colour", kVertexSource, kFragmentSource);
    if (!program) return nullptr;
    program->bindAttributeLocation(kAttribNamePosition, kAttribPosition);
    program->bindAttributeLocation(kAttribNameColor, kAttribColor);
    program->bindAttributeLocation(kAttribNameTexCoord, kAttribTexCoord);
    return program;
}

// A name from an earlier context may by now belong to another program in the current one, so it is
// deleted only when the generations agree.
ShaderProgram::~ShaderProgram() {
    if (program_ != 0 && GLContext::isCurrent() && generationMatches()) glDeleteProgram(program_);
}

// A name seen before gets its location replaced in place, so attributes_ holds one entry per
// attribute. A new name drops the linked program, and the next link() builds it again with the
// full list.
void ShaderProgram::bindAttributeLocation(const std::string& attribute, unsigned location) {
    for (auto& [name, loc] : attributes_) {
        if (name == attribute) {
            loc = location;
            return;
        }
    }
    attributes_.emplace_back(attribute, location);
    // Locations are fixed at link time: a linked program must link again.
    if (program_ != 0) {
        if (GLContext::isCurrent() && generationMatches()) glDeleteProgram(program_);
        program_ = 0;
    }
}

bool ShaderProgram::generationMatches() const { return generation_ == GLContext::getInstance().getGeneration(); }

// The order of the tests matters: a failed program is not compiled and logged again on each draw,
// and a missing context returns false without setting failed_, so a later call can still succeed.
// After a context change isLinked() is false although program_ is not 0, and build() overwrites
// the old name.
bool ShaderProgram::link() {
    if (failed_) return false;
    if (isLinked()) return true;
    if (!GLContext::isCurrent()) return false;
    return build();
}

// A freshly linked program has new uniform locations and zeroed values, so the record of the sent
// projection is cleared and use() sends it again. glUniform1i acts on the program in use, hence
// glUseProgram comes first; the sampler then stays on unit 0.
void ShaderProgram::updateUniforms() {
    if (!isLinked()) return;
    projectionLocation_ = glGetUniformLocation(program_, kUniformProjection);
    projectionSent_ = false;
    textureLocation_ = glGetUniformLocation(program_, kUniformTexture);
    glUseProgram(program_);
    if (textureLocation_ >= 0) glUniform1i(textureLocation_, 0);
}

bool ShaderProgram::use(const Mat4& projection) {
    if (!link()) return false;
    glUseProgram(program_);
    // Location -1 means that the linked program has no active projection uniform. Uniform values
    // belong to the program, so switching to another program and back does not make
    // sentProjection_ out of date.
    if (projectionLocation_ >= 0 && !(projectionSent_ && sentProjection_ == projection)) {
        glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, glm::value_ptr(projection));
        sentProjection_ = projection;
        projectionSent_ = true;
    }
    return true;
}

unsigned ShaderProgram::compile(unsigned type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // GL copies the source during this call, so the pointer into the string need not outlive it.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("shader", "\"" + name_ + "\": " + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                          " shader does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::build() {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    // The fragment shader is not tried after a vertex failure, so only the first error is logged.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource_) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        failed_ = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    for (const auto& [attribute, location] : attributes_) {
        glBindAttribLocation(program, location, attribute.c_str());
    }
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program that
    // holds them goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("shader", "\"" + name_ + "\" does not link: " + infoLog(program, true));
        glDeleteProgram(program);
        failed_ = true;
        return false;
    }
    program_ = program;
    // Set together with program_ and before updateUniforms(), which returns early unless
    // isLinked() finds the two in agreement.
    generation_ = GLContext::getInstance().getGeneration();
    updateUniforms();
    return true;
}

} // namespace engine
