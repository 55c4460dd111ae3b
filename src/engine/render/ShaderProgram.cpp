/*
 * Holds the GLSL sources of the built-in programs and stores the source pair of any program;
 * nothing here calls GL. The built-ins pair one vertex shader with different fragment shaders.
 * Each is made by builtIn() on the first call of its getter and then shared, so a uniform set on
 * it reaches all its users, while create() gives a separate, autoreleased program.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/base/RefPtr.h"

namespace engine {

namespace {

const char* kVertex = R"(
attribute vec2 a_position;
attribute float a_depth;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVP;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVP * vec4(a_position, a_depth, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// GLSL ES gives floats in a fragment shader no default precision, so each varying states its own;
// its name and type must match the vertex shader's.
const char* kFragmentColor = R"(
varying lowp vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

const char* kFragmentTexture = R"(
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)";

const char* kFragmentTextureOnly = R"(
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }
)";

// The test uses the product of vertex and texture alpha: 0.5 * 0.8 = 0.4 is kept at a threshold of
// 0.3 and discarded at 0.5.
const char* kFragmentAlphaTest = R"(
uniform sampler2D u_texture;
uniform lowp float u_alphaValue;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    lowp vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaValue) discard;
    gl_FragColor = color;
}
)";

// Built-in programs live for the whole run.
ShaderProgram* builtIn(const char* fragment)
{
    auto* program = new ShaderProgram();
    program->init(kVertex, fragment);
    return program;
}

} // namespace

ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    return createAutoreleased<ShaderProgram>(vertexSource, fragmentSource);
}

bool ShaderProgram::init(const std::string& vertexSource, const std::string& fragmentSource)
{
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    // Only an empty source fails here; GLSL errors cannot show before the program is compiled.
    return !_vertexSource.empty() && !_fragmentSource.empty();
}

ShaderProgram* ShaderProgram::positionColor()
{
    static ShaderProgram* program = builtIn(kFragmentColor);
    return program;
}

ShaderProgram* ShaderProgram::positionTextureColor()
{
    static ShaderProgram* program = builtIn(kFragmentTexture);
    return program;
}

ShaderProgram* ShaderProgram::positionTexture()
{
    static ShaderProgram* program = builtIn(kFragmentTextureOnly);
    return program;
}

ShaderProgram* ShaderProgram::positionTextureColorAlphaTest()
{
    static ShaderProgram* program = builtIn(kFragmentAlphaTest);
    return program;
}

} // namespace engine
