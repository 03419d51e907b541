#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A GLSL ES 1.00 program that runs on desktop GL 2.1+ and GL ES 2.0 alike.
// Sources may be given before any GL context exists (headless scenes): the
// program is compiled and linked when first needed with a context current.
// Compile and link errors are logged with the program's name and the driver's
// message; a program that failed draws nothing.
//
// Vertex attributes: position (vec4, world units) at 0, colour (vec4,
// premultiplied) at 1, texture coordinate (vec2) at 2. Uniforms: the
// projection matrix "u_projection" and the texture-unit-0 sampler "u_texture".
class ShaderProgram : public Ref {
public:
    static constexpr unsigned kAttribPosition = 0;
    static constexpr unsigned kAttribColor = 1;
    static constexpr unsigned kAttribTexCoord = 2;
    static constexpr const char* kAttribNamePosition = "a_position";
    static constexpr const char* kAttribNameColor = "a_color";
    static constexpr const char* kAttribNameTexCoord = "a_texCoord";
    static constexpr const char* kUniformProjection = "u_projection";
    static constexpr const char* kUniformTexture = "u_texture";

    // The standard position-texture-colour shaders. The vertex shader takes
    // positions already in world space (no model-view matrix) and applies the
    // projection; it hands v_texCoord and v_color on.
    static const char* positionTextureColorVertexSource();
    static const char* positionTextureColorFragmentSource();

    // Adds "precision mediump float" under GL ES to the fragment source.
    static ShaderProgram* createWithSources(const std::string& name, const std::string& vertexSource,
                                            const std::string& fragmentSource);
    // The standard program, with its three attribute locations bound.
    static ShaderProgram* createPositionTextureColor();

    // Remembered and applied at link time (before the link, as GL requires).
    void bindAttributeLocation(const std::string& attribute, unsigned location);
    // Compiles and links now if a GL context is current, else at first use.
    // False when it failed (logged) or cannot be tried yet.
    bool link();
    // Looks the standard uniforms up again after a link.
    void updateUniforms();

    // Makes the program current with `projection`; false when it cannot draw.
    bool use(const Mat4& projection);

    const std::string& getName() const { return name_; }
    bool isLinked() const { return program_ != 0 && generationMatches(); }
    bool hasFailed() const { return failed_; }
    unsigned getProgram() const { return program_; }

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    ShaderProgram() = default;
    bool init(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    ~ShaderProgram() override;

private:
    bool generationMatches() const;
    bool build();
    unsigned compile(unsigned type, const std::string& source);

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<std::pair<std::string, unsigned>> attributes_;
    unsigned program_ = 0;
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
    // The program keeps its uniforms: the same projection is not sent twice.
    Mat4 sentProjection_{1.0f};
    bool projectionSent_ = false;
    std::uint32_t generation_ = 0;
    bool failed_ = false;
};

} // namespace engine
