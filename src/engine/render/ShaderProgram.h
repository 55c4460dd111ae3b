#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A GLSL ES 1.00 program, compiled by the GL renderer on first use. Attributes a_position
// (vec2, world design points), a_color (vec4, normalised bytes) and a_texCoord (vec2) and the
// uniforms u_MVP (mat4: design points to clip space), u_texture (sampler2D) and u_time
// (float, seconds) are set by the renderer; other uniforms are set here by name. The built-in
// programs also take a_depth (float, clip-space depth), which frames that hide what opaque
// pictures cover give each draw (Renderer.h); a program of its own leaves such frames
// drawn without hiding.
class ShaderProgram : public Ref {
public:
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);

    // The built-in programs.
    static ShaderProgram* positionColor();
    static ShaderProgram* positionTextureColor();
    // The texture alone: what the renderer draws untinted, opaque batches of the program above
    // with, saving a colour interpolation and a multiply per pixel.
    static ShaderProgram* positionTexture();
    // Discards fragments whose alpha is not above u_alphaValue: stencils with a threshold.
    static ShaderProgram* positionTextureColorAlphaTest();

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

    // Up to four floats per uniform (float, vec2, vec3, vec4).
    void setUniform(const std::string& name, std::vector<float> values) { _uniforms[name] = std::move(values); }
    const std::unordered_map<std::string, std::vector<float>>& getUniforms() const { return _uniforms; }

    // The renderer's handle; 0 until compiled. Set by the GL renderer only.
    unsigned getHandle() const { return _handle; }
    void setHandle(unsigned handle) { _handle = handle; }

    ShaderProgram() = default;
    bool init(const std::string& vertexSource, const std::string& fragmentSource);

private:
    std::string _vertexSource, _fragmentSource;
    std::unordered_map<std::string, std::vector<float>> _uniforms;
    unsigned _handle = 0;
};

} // namespace engine
