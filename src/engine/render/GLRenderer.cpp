/*
 * Draws engine batches and meshes through OpenGL ES 2.0. onBeginFrame clears the targets and
 * builds _projection. After that each draw picks a program, binds its texture and blend, sends
 * vertex and index data, and ends in one glDrawElements. Program, texture, blend and scissor state
 * are mirrored on the CPU to skip redundant GL calls, so GL changes made elsewhere have to keep
 * those mirrors true. onEndFrame publishes the byte count and frees the GL objects that only the
 * renderer still holds.
 */
#include "engine/render/GLRenderer.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// The built-in attributes sit at fixed locations so a batch never has to look them up.
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kColorLocation = 1;
constexpr GLuint kTexCoordLocation = 2;
constexpr GLuint kDepthLocation = 3;
// One level per bit of an 8-bit stencil mask. _stencilInverted in the class has the same number of
// entries, so the two sizes must change together.
constexpr int kMaxStencilLevels = 8;

// The info log of a shader (glGetShaderiv, glGetShaderInfoLog) or a program (glGetProgramiv,
// glGetProgramInfoLog).
std::string infoLog(GLuint object, void(GL_APIENTRY* getParameter)(GLuint, GLenum, GLint*),
                    void(GL_APIENTRY* getLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 when there is no log. Keeping at least
    // one byte gives a valid buffer in both cases, and returning through c_str() drops the
    // terminator.
    std::string text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    getLog(object, length, nullptr, text.data());
    return text.c_str();
}

// Returns 0 after logging when compilation fails, with the shader object already deleted, so the
// caller owns only a non-zero result.
GLuint compileShader(GLenum kind, const std::string& source)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logError(std::string("cannot compile the ") + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + infoLog(shader, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    GLuint vertex = compileShader(GL_VERTEX_SHADER, vertexSource);
    // A failed vertex shader skips the fragment shader, so a single test of `fragment` below
    // covers both failures.
    GLuint fragment = vertex ? compileShader(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect at the next link, so they have to come before glLinkProgram.
    glBindAttribLocation(program, kPositionLocation, "a_position");
    glBindAttribLocation(program, kColorLocation, "a_color");
    glBindAttribLocation(program, kTexCoordLocation, "a_texCoord");
    glBindAttribLocation(program, kDepthLocation, "a_depth");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL keeps them until the program goes, so
    // the program is their sole owner from now on.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("cannot link the shader program: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Column-major 4x4 of the projection times a 2D affine transform.
void multiply(const float projection[16], const AffineTransform& t, float out[16])
{
    // The projection only scales and shifts, so the full product shrinks to these few terms. With
    // a design width of 800, sx is 0.0025 and ox is -1, so a tx of 400 gives 0.0025 * 400 - 1 = 0,
    // the middle of clip space.
    std::memset(out, 0, sizeof(float) * 16);
    const float sx = projection[0], sy = projection[5], ox = projection[12], oy = projection[13];
    out[0] = sx * t.a;
    out[1] = sy * t.b;
    out[4] = sx * t.c;
    out[5] = sy * t.d;
    out[10] = 1;
    out[12] = sx * t.tx + ox;
    out[13] = sy * t.ty + oy;
    out[15] = 1;
}

// Compares exactly: a transform that is off by a rounding error counts as a real one and costs a
// matrix upload, nothing more.
bool isIdentity(const AffineTransform& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}

} // namespace

// The GL side of one ShaderProgram. `source` holds a reference, so the raw pointer used as the map
// key cannot be reused by another object while the entry lives.
struct GLRenderer::Program {
    RefPtr<ShaderProgram> source;
    GLuint handle = 0; // 0: did not build
    // -1 is GL's answer for a uniform the program does not use, and such uniforms are skipped.
    GLint mvp = -1, texture = -1, time = -1;
    // Locations by name, looked up once. A name the program lacks is remembered as -1, so it is
    // not asked for again.
    std::unordered_map<std::string, GLint> uniforms;
    // The u_MVP last loaded into this program, so most batches load none.
    bool mvpIsProjection = false;
    unsigned long mvpFrame = 0;
};

// One GPU buffer of a mesh and what it holds.
struct KeptBuffer {
    GLuint handle = 0;
    unsigned revision = 0;
    std::size_t bytes = 0;
};

// A mesh's GPU buffers: one per stream, and the indices.
struct KeptMesh {
    // Keeps the map key alive; a reference count of 1 means this is the last holder and the
    // buffers can go.
    RefPtr<MeshBuffers> owner;
    KeptBuffer streams[MeshBuffers::kMaxStreams];
    KeptBuffer indices;
};

void deleteBuffers(KeptMesh& mesh)
{
    for (KeptBuffer& stream : mesh.streams)
        if (stream.handle) glDeleteBuffers(1, &stream.handle);
    // GL ignores the name 0, so a mesh whose indices were never sent needs no check.
    glDeleteBuffers(1, &mesh.indices.handle);
}

// Binds `buffer` to `target` and sends it `bytes` from `data` unless it holds them already: the
// same revision of the same size. Counts what it sends in `sent`.
void sendIfChanged(GLenum target, KeptBuffer& buffer, unsigned revision, const void* data, std::size_t bytes,
                   std::size_t& sent)
{
    if (!buffer.handle) glGenBuffers(1, &buffer.handle);
    // Binds even when nothing is sent, because the caller's glVertexAttribPointer or
    // glDrawElements works on whatever is bound.
    glBindBuffer(target, buffer.handle);
    if (buffer.bytes == bytes && buffer.revision == revision) return;
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    buffer.revision = revision;
    buffer.bytes = bytes;
    sent += bytes;
}

// The GL objects and cached bindings of one renderer. The maps own references where they hold a
// RefPtr, and a texture or mesh is found by its address.
struct GLRenderer::Resources {
    GLuint vertexBuffer = 0, depthBuffer = 0, indexBuffer = 0;
    // The streams of meshes that keep no buffers of their own (the first is vertexBuffer).
    GLuint meshStreams[MeshBuffers::kMaxStreams] = {};
    std::unordered_map<const MeshBuffers*, KeptMesh> meshes;
    std::unordered_map<const ShaderProgram*, Program> programs;
    std::unordered_map<const Texture2D*, RefPtr<Texture2D>> textures;
    std::unordered_set<const Texture2D*> reportedUnloadable;
    // Points into `programs`. An unordered_map keeps its elements in place when it grows, so only
    // erasing the entry makes this stale; releaseUnused clears it then.
    Program* currentProgram = nullptr;
    GLuint currentTexture = 0;
    GLint maxTextureSize = 0;
    // Starts above the 0 in Program::mvpFrame, so a new program never appears to hold this frame's
    // projection.
    unsigned long frame = 1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

GLRenderer::GLRenderer() : _gl(std::make_unique<Resources>())
{
    glGenBuffers(1, &_gl->vertexBuffer);
    glGenBuffers(1, &_gl->depthBuffer);
    glGenBuffers(1, &_gl->indexBuffer);
    // Slot 0 is an alias of vertexBuffer, so only the slots from 1 on are generated here and
    // deleted in the destructor.
    _gl->meshStreams[0] = _gl->vertexBuffer;
    glGenBuffers(MeshBuffers::kMaxStreams - 1, _gl->meshStreams + 1);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_gl->maxTextureSize);
    glGetIntegerv(GL_DEPTH_BITS, &_depthBits);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    // setBlend skips whatever equals _blend, so this starting state must agree with the value
    // _blend begins with.
    glEnable(GL_BLEND);
    // Premultiplied colour: the source is added whole and the destination is weighed by one minus
    // the source's alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GLRenderer::~GLRenderer()
{
    for (auto& [key, program] : _gl->programs) {
        if (program.handle) glDeleteProgram(program.handle);
        // Others may hold the program or texture longer than the renderer lives, so their handles
        // are zeroed rather than left naming deleted GL objects.
        program.source->setHandle(0);
    }
    for (auto& [key, texture] : _gl->textures) {
        GLuint handle = texture->getHandle();
        glDeleteTextures(1, &handle);
        texture->setHandle(0);
    }
    for (auto& [key, mesh] : _gl->meshes) deleteBuffers(mesh);
    glDeleteBuffers(MeshBuffers::kMaxStreams - 1, _gl->meshStreams + 1);
    glDeleteBuffers(1, &_gl->vertexBuffer);
    glDeleteBuffers(1, &_gl->depthBuffer);
    glDeleteBuffers(1, &_gl->indexBuffer);
}

void GLRenderer::onBeginFrame()
{
    // glClear obeys the scissor, the colour mask and the stencil mask, so the clipping left by the
    // last frame is undone before clearing.
    setScissorEnabled(false);
    glDisable(GL_STENCIL_TEST);
    _stencilWriting = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    // Covers the whole window first, so that the backdrop picture can reach the margins; the
    // viewport shrinks to the design area further down.
    glViewport(0, 0, static_cast<GLsizei>(_viewportPixels.width), static_cast<GLsizei>(_viewportPixels.height));
    if (hasMargin()) {
        const Color4F& margin = _backdrop.colour;
        glClearColor(margin.r, margin.g, margin.b, margin.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (_backdrop.picture) drawBackdropPicture();
        // The design area starts from the clear colour, as it does on a window of its shape.
        const GLint x = static_cast<GLint>(_viewportArea.origin.x), y = static_cast<GLint>(_viewportArea.origin.y);
        // glClear ignores the viewport, so the scissor is what confines this clear to the design
        // area. Depth and stencil were already cleared for the whole window.
        glScissor(x, y, static_cast<GLsizei>(_viewportArea.size.width), static_cast<GLsizei>(_viewportArea.size.height));
        setScissorEnabled(true);
        glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        setScissorEnabled(false);
    } else {
        glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glViewport(static_cast<GLint>(_viewportArea.origin.x), static_cast<GLint>(_viewportArea.origin.y),
               static_cast<GLsizei>(_viewportArea.size.width), static_cast<GLsizei>(_viewportArea.size.height));

    // A viewport without a size falls back to 1, which keeps the divisions below finite.
    const float w = _viewportDesign.width > 0 ? _viewportDesign.width : 1;
    const float h = _viewportDesign.height > 0 ? _viewportDesign.height : 1;
    // Design points, y up, to clip space.
    std::memset(_projection, 0, sizeof(_projection));
    // Maps 0..w to -1..1: for w = 800, x = 0 gives -1 and x = 800 gives 2 / 800 * 800 - 1 = 1. The
    // height works the same way.
    _projection[0] = 2 / w;
    _projection[5] = 2 / h;
    _projection[10] = 1;
    _projection[12] = -1;
    _projection[13] = -1;
    _projection[15] = 1;
    // Marks the u_MVP held by each program as out of date. It must follow any change of
    // _projection, or useProgram would keep drawing with the old matrix.
    ++_gl->frame;
}

// Fills the margins through submitBatch with a temporary projection. onBeginFrame must call it
// before it builds the real one, since _projection is overwritten here.
void GLRenderer::drawBackdropPicture()
{
    Texture2D* picture = _backdrop.picture.get();
    const float wide = static_cast<float>(picture->getPixelsWide()), high = static_cast<float>(picture->getPixelsHigh());
    const float width = _viewportPixels.width, height = _viewportPixels.height;
    if (wide <= 0 || high <= 0 || width <= 0 || height <= 0) return;
    // The picture covers the window with its proportions kept, the side that overflows cut evenly
    // at both ends; only the margin's parts of it are drawn, the design area being drawn over.
    const float cover = std::max(width / wide, height / high);
    // For a 1600 x 900 window and a 1000 x 1000 picture, cover is max(1.6, 0.9) = 1.6. cutU is
    // then 0 and cutV is (1 - 900 / 1600) / 2 = 0.21875, the share of the picture's height lost at
    // the top and again at the bottom.
    const float cutU = (1 - width / (wide * cover)) / 2;
    const float cutV = (1 - height / (high * cover)) / 2;
    // Brightness goes into the vertex colour and leaves alpha full: 0.5 gives 127.5, rounded to
    // 128. Clamping first keeps the value within a byte.
    const auto level = static_cast<std::uint8_t>(std::lround(std::clamp(_backdrop.brightness, 0.f, 1.f) * 255));
    const Color4B colour{level, level, level, 255};
    // A window pixel (from the lower left) in clip space, with its place in the picture.
    auto at = [&](float x, float y) {
        return Vertex{{2 * x / width - 1, 2 * y / height - 1}, colour, cutU + (1 - 2 * cutU) * x / width,
                      cutV + (1 - 2 * cutV) * (1 - y / height)};
    };
    const Rect& area = _viewportArea;
    // Left and right strips take the full height, bottom and top only the design area's width, so
    // none overlap. A strip without width or height is skipped below.
    const Rect margins[] = {{0, 0, area.getMinX(), height},
                            {area.getMaxX(), 0, width - area.getMaxX(), height},
                            {area.getMinX(), 0, area.size.width, area.getMinY()},
                            {area.getMinX(), area.getMaxY(), area.size.width, height - area.getMaxY()}};
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (const Rect& margin : margins) {
        if (margin.size.width <= 0 || margin.size.height <= 0) continue;
        const auto first = static_cast<std::uint16_t>(vertices.size());
        // Corners run top left, bottom left, top right, bottom right; the two triangles 0-1-2 and
        // 3-2-1 share the diagonal between corners 1 and 2.
        vertices.insert(vertices.end(), {at(margin.getMinX(), margin.getMaxY()), at(margin.getMinX(), margin.getMinY()),
                                         at(margin.getMaxX(), margin.getMaxY()), at(margin.getMaxX(), margin.getMinY())});
        for (int corner : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    // Clip space already: the projection is the identity for this one draw.
    std::memset(_projection, 0, sizeof(_projection));
    _projection[0] = _projection[5] = _projection[10] = _projection[15] = 1;
    // Without a new frame number a program that loaded the previous projection would be taken as
    // up to date and would ignore the identity.
    ++_gl->frame;
    Batch batch{};
    batch.texture = picture;
    batch.program = ShaderProgram::positionTextureColor();
    batch.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    batch.vertices = vertices.data();
    batch.vertexCount = vertices.size();
    batch.indices = indices.data();
    batch.indexCount = indices.size();
    submitBatch(batch);
}

void GLRenderer::onEndFrame()
{
    // Moves the running total over before resetting it, so the getter reports a finished frame and
    // not a partial one.
    _bytesSentLastFrame = _bytesSent;
    _bytesSent = 0;
    releaseUnused();
}

// Drops each texture, mesh and program whose only remaining reference is the renderer's own map
// entry. Erasing the entry releases the object itself, so handles and cached pointers are dealt
// with first.
void GLRenderer::releaseUnused()
{
    for (auto it = _gl->textures.begin(); it != _gl->textures.end();) {
        Texture2D* texture = it->second.get();
        if (texture->getReferenceCount() > 1) {
            ++it;
            continue;
        }
        GLuint handle = texture->getHandle();
        glDeleteTextures(1, &handle);
        texture->setHandle(0);
        // Deleting a bound texture unbinds it, and GL may hand out the same name again. A stale
        // cache would then take the new texture for bound.
        if (_gl->currentTexture == handle) _gl->currentTexture = 0;
        _gl->reportedUnloadable.erase(texture);
        it = _gl->textures.erase(it);
    }
    for (auto it = _gl->meshes.begin(); it != _gl->meshes.end();) {
        if (it->second.owner->getReferenceCount() > 1) {
            ++it;
            continue;
        }
        deleteBuffers(it->second);
        it = _gl->meshes.erase(it);
    }
    for (auto it = _gl->programs.begin(); it != _gl->programs.end();) {
        Program& program = it->second;
        if (program.source->getReferenceCount() > 1) {
            ++it;
            continue;
        }
        if (program.handle) glDeleteProgram(program.handle);
        program.source->setHandle(0);
        // The pointer would dangle once the entry is erased.
        if (_gl->currentProgram == &program) _gl->currentProgram = nullptr;
        it = _gl->programs.erase(it);
    }
}

// Makes the program current and loads its uniforms, building it on first use. Returns null when it
// did not build; the failed entry stays in the map with handle 0, so later draws neither compile
// nor log again.
GLRenderer::Program* GLRenderer::useProgram(ShaderProgram* source, const AffineTransform& transform)
{
    auto [it, added] = _gl->programs.try_emplace(source);
    Program& program = it->second;
    if (added) {
        program.source = source;
        program.handle = linkProgram(source->getVertexSource(), source->getFragmentSource());
        source->setHandle(program.handle);
        if (program.handle) {
            program.mvp = glGetUniformLocation(program.handle, "u_MVP");
            program.texture = glGetUniformLocation(program.handle, "u_texture");
            program.time = glGetUniformLocation(program.handle, "u_time");
            // glUniform calls act on the program in use, so it has to be current before its
            // sampler is set to texture unit 0.
            glUseProgram(program.handle);
            if (program.texture >= 0) glUniform1i(program.texture, 0);
            _gl->currentProgram = &program;
        }
    }
    if (!program.handle) return nullptr;
    if (_gl->currentProgram != &program) {
        glUseProgram(program.handle);
        _gl->currentProgram = &program;
    }

    const bool projectionOnly = isIdentity(transform);
    // Batches use the identity, so a run of them in one program loads the matrix once per frame. A
    // mesh with its own transform overwrites u_MVP and clears mvpIsProjection, which makes the
    // next batch load the projection again.
    if (program.mvp >= 0 && !(projectionOnly && program.mvpIsProjection && program.mvpFrame == _gl->frame)) {
        float mvp[16];
        multiply(_projection, transform, mvp);
        glUniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp);
        program.mvpIsProjection = projectionOnly;
        program.mvpFrame = _gl->frame;
    }
    if (program.time >= 0) {
        // Seconds since the renderer was made, read at each call, so two draws in one frame can
        // see slightly different times.
        const std::chrono::duration<float> seconds = std::chrono::steady_clock::now() - _gl->start;
        glUniform1f(program.time, seconds.count());
    }
    // Values are sent at every use because they can change between draws, as u_alphaValue does in
    // submitBatch; only the locations are cached.
    for (const auto& [name, values] : source->getUniforms()) {
        auto [location, inserted] = program.uniforms.try_emplace(name, -1);
        if (inserted) location->second = glGetUniformLocation(program.handle, name.c_str());
        const GLint where = location->second;
        if (where < 0) continue;
        // The number of values picks the type: 1 is a float, 2 to 4 a vector. Any other count is
        // ignored.
        switch (values.size()) {
        case 1: glUniform1fv(where, 1, values.data()); break;
        case 2: glUniform2fv(where, 1, values.data()); break;
        case 3: glUniform3fv(where, 1, values.data()); break;
        case 4: glUniform4fv(where, 1, values.data()); break;
        default: break;
        }
    }
    return &program;
}

// Null binds no texture and still returns true. False means the texture cannot be uploaded and the
// caller must skip the draw.
bool GLRenderer::bindTexture(Texture2D* texture)
{
    GLuint handle = 0;
    if (texture) {
        handle = texture->getHandle();
        if (!handle) {
            const auto& pixels = texture->getPixels();
            if (texture->getPixelsWide() > _gl->maxTextureSize || texture->getPixelsHigh() > _gl->maxTextureSize) {
                // insert() reports true only the first time, which limits the log to one message
                // per texture instead of one per draw.
                if (_gl->reportedUnloadable.insert(texture).second)
                    logError("a " + std::to_string(texture->getPixelsWide()) + " x " +
                             std::to_string(texture->getPixelsHigh()) + " texture is larger than this GPU's limit of " +
                             std::to_string(_gl->maxTextureSize) + " pixels a side; it is not drawn");
                return false;
            }
            if (pixels.empty()) {
                // Its pixels went to a renderer that is gone.
                if (_gl->reportedUnloadable.insert(texture).second)
                    logError("a texture has no pixels left to upload; it is not drawn");
                return false;
            }
            glGenTextures(1, &handle);
            glBindTexture(GL_TEXTURE_2D, handle);
            const GLint filter = texture->isAntiAlias() ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            // ES 2.0 samples a texture whose sides are not powers of two only with edge clamping
            // and a filter without mipmaps, so these settings let pictures of any size work.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->getPixelsWide(), texture->getPixelsHigh(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels.data());
            texture->setHandle(handle);
            // glTexImage2D has copied the pixels by now, so they can go. From here on the GL
            // texture is the renderer's only copy of the picture.
            texture->releasePixels();
            // The reference held here keeps the texture alive until releaseUnused or the
            // destructor has deleted its GL object.
            _gl->textures.emplace(texture, texture);
            _gl->currentTexture = handle;
            return true;
        }
    }
    if (_gl->currentTexture != handle) {
        glBindTexture(GL_TEXTURE_2D, handle);
        _gl->currentTexture = handle;
    }
    return true;
}

// Touches only what differs from _blend. While blending is off GL keeps its old function, but
// leaving DISABLE is a change in itself, so the new function is then sent too.
void GLRenderer::setBlend(const BlendFunc& blend)
{
    if (blend == _blend) return;
    const bool on = blend != BlendFunc::DISABLE;
    if (on != (_blend != BlendFunc::DISABLE)) {
        if (on) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    }
    _blend = blend;
    if (on) glBlendFunc(static_cast<GLenum>(blend.src), static_cast<GLenum>(blend.dst));
}

void GLRenderer::submitBatch(const Batch& batch)
{
    ShaderProgram* source = batch.program;
    // Marking a stencil by alpha: only texels above the threshold leave a mark.
    const bool alphaTest = _stencilWriting && batch.texture && _stencilAlphaThreshold < 1;
    if (alphaTest) {
        source = ShaderProgram::positionTextureColorAlphaTest();
        // Has to be set before useProgram, which is what passes the uniforms to GL.
        source->setUniform("u_alphaValue", {_stencilAlphaThreshold});
    } else if (batch.untinted && source == ShaderProgram::positionTextureColor()) {
        // Only the standard program is swapped for the one without tint; a batch with a program of
        // its own keeps it.
        source = ShaderProgram::positionTexture();
    }
    // The identity means that batch vertices are already in design points and need only the
    // projection.
    if (!useProgram(source, AffineTransform::IDENTITY) || !bindTexture(batch.texture)) return;
    // An opaque picture under the normal blend replaces what is below it; blending would read
    // every pixel underneath only to weigh it by zero.
    const bool normalBlend = batch.blend.dst == BlendFactor::OneMinusSrcAlpha &&
                             (batch.blend.src == BlendFactor::One || batch.blend.src == BlendFactor::SrcAlpha);
    // With a source alpha of 1 the normal blend gives source * 1 + destination * 0, so turning
    // blending off leaves the same picture.
    const bool opaque = batch.opaqueVertices && (!batch.texture || batch.texture->isOpaque());
    setBlend(normalBlend && opaque ? BlendFunc::DISABLE : batch.blend);

    glBindBuffer(GL_ARRAY_BUFFER, _gl->vertexBuffer);
    // Replaces the whole store for each batch, so the driver can hand out fresh memory instead of
    // waiting for an earlier draw to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertexCount * sizeof(Vertex)), batch.vertices,
                 GL_STREAM_DRAW);
    _bytesSent += batch.vertexCount * sizeof(Vertex);
    glEnableVertexAttribArray(kPositionLocation);
    glEnableVertexAttribArray(kColorLocation);
    glEnableVertexAttribArray(kTexCoordLocation);
    // Each pointer call records the buffer bound at that moment, so vertexBuffer has to stay bound
    // until all three are made.
    glVertexAttribPointer(kPositionLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    // Normalized: bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));

    if (batch.depths) {
        glBindBuffer(GL_ARRAY_BUFFER, _gl->depthBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertexCount * sizeof(float)), batch.depths,
                     GL_STREAM_DRAW);
        _bytesSent += batch.vertexCount * sizeof(float);
        glEnableVertexAttribArray(kDepthLocation);
        glVertexAttribPointer(kDepthLocation, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    } else {
        // The array may still be enabled from an earlier batch and would read that batch's depths.
        // Switching it off makes the constant 0 below apply to each vertex.
        glDisableVertexAttribArray(kDepthLocation);
        glVertexAttrib1f(kDepthLocation, 0);
    }

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gl->indexBuffer);
    // Indices have 16 bits, so one batch can address at most 65536 vertices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indexCount * sizeof(std::uint16_t)),
                 batch.indices, GL_STREAM_DRAW);
    _bytesSent += batch.indexCount * sizeof(std::uint16_t);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT, nullptr);
}

void GLRenderer::applyDepthTest(DepthTest test)
{
    // With the test off GL writes no depth either, whatever the mask below says.
    if (test == DepthTest::Off) glDisable(GL_DEPTH_TEST);
    else glEnable(GL_DEPTH_TEST);
    // Writing depth costs llvmpipe more than testing it; only the opaque parts need to.
    glDepthMask(test != DepthTest::Test);
}

// Draws one mesh with its own transform, streams and attributes. Attributes are matched to the
// program by name, and buffers that a mesh keeps are refilled only when their revision or size
// changes.
void GLRenderer::submitMesh(const MeshCommand& mesh, float depth)
{
    Program* program = useProgram(mesh.program.get(), mesh.transform);
    if (!program || !bindTexture(mesh.texture.get())) return;
    setBlend(mesh.blend);

    // A mesh without buffers of its own is sent whole every time, through the renderer's
    // buffers, which hold nothing yet as far as it knows.
    KeptMesh unkept;
    // Only borrows the renderer's handles. Its sizes start at 0 on each call, so any stream with
    // data counts as changed and is sent.
    for (int i = 0; i < MeshBuffers::kMaxStreams; ++i) unkept.streams[i].handle = _gl->meshStreams[i];
    unkept.indices.handle = _gl->indexBuffer;
    KeptMesh* target = &unkept;
    if (mesh.buffers) {
        const auto [found, made] = _gl->meshes.try_emplace(mesh.buffers.get());
        target = &found->second;
        if (made) target->owner = mesh.buffers;
    }
    auto revisionOf = [&](int stream) { return mesh.buffers ? mesh.buffers->getStreamRevision(stream) : 0; };

    // Only the mesh's own attributes are fed; the rest stay off (constant defaults, and the
    // mesh's depth).
    for (GLuint location = 0; location <= kDepthLocation; ++location) glDisableVertexAttribArray(location);
    glVertexAttrib1f(kDepthLocation, depth);
    std::vector<GLuint> enabled;
    for (const MeshCommand::Attribute& attribute : mesh.attributes) {
        const GLint location = glGetAttribLocation(program->handle, attribute.name);
        // The shader does not use this attribute. A stream is sent only when some attribute in it
        // is used.
        if (location < 0) continue;
        const MeshCommand::Stream& stream = mesh.streams[static_cast<std::size_t>(attribute.stream)];
        // Attributes interleaved in one stream send it once: 100 vertices of 4 floats are 1600
        // bytes, and the second attribute finds the same size and revision and only binds the
        // buffer.
        sendIfChanged(GL_ARRAY_BUFFER, target->streams[attribute.stream], revisionOf(attribute.stream), stream.floats,
                      mesh.vertexCount * static_cast<std::size_t>(stream.floatsPerVertex) * sizeof(float), _bytesSent);
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        // Offsets and strides count floats, GL wants bytes: an offset of 2 in a stream of 4 floats
        // becomes 8 with a stride of 16.
        glVertexAttribPointer(static_cast<GLuint>(location), attribute.size, GL_FLOAT, GL_FALSE,
                              stream.floatsPerVertex * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(attribute.offset) * sizeof(float)));
        enabled.push_back(static_cast<GLuint>(location));
    }
    sendIfChanged(GL_ELEMENT_ARRAY_BUFFER, target->indices, mesh.buffers ? mesh.buffers->getIndexRevision() : 0,
                  mesh.indices, mesh.indexCount * sizeof(std::uint16_t), _bytesSent);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_SHORT, nullptr);
    // Attributes can land on locations above kDepthLocation, which submitBatch never switches off,
    // so the mesh cleans up after itself.
    for (GLuint location : enabled) glDisableVertexAttribArray(location);
}

// Works in two phases per level: with `writing` set, draws leave marks in that level's bit and no
// colour; without it, draws are limited by the marks of all levels up to `depth`. A depth of 0
// ends clipping.
void GLRenderer::applyStencilState(const StencilState& state)
{
    if (state.depth <= 0) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        _stencilWriting = false;
        return;
    }
    if (state.depth > kMaxStencilLevels) {
        logError("clipping nested deeper than 8 levels is not clipped");
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // Level 1 uses bit 1, level 2 bit 2, level 3 bit 4, and so on up to 128 for level 8.
    const GLuint bit = 1u << (state.depth - 1);
    if (state.writing) {
        // Remembered because the test for a deeper level needs the sense of each level outside it.
        _stencilInverted[state.depth - 1] = state.inverted;
        _stencilAlphaThreshold = state.alphaThreshold;
        _stencilWriting = true;
        // This level's bit may hold an earlier sibling's mark anywhere on screen.
        const bool scissorWasOn = _scissorOn;
        setScissorEnabled(false);
        // The mask also limits glClear, so only this level's bit is wiped and the marks of the
        // outer levels survive.
        glStencilMask(bit);
        glClear(GL_STENCIL_BUFFER_BIT);
        setScissorEnabled(scissorWasOn);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
        // A drawn pixel replaces this level's bit with 1; one that fails the depth test leaves no
        // mark.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        return;
    }
    // Inside every level's mark (outside it for the inverted ones).
    GLuint ref = 0;
    // With depth 2 and the second level inverted, ref is 01 and the compare mask below is (2 << 1)
    // - 1 = 11: a pixel passes when level 1 is marked and level 2 is not.
    for (int level = 0; level < state.depth; ++level)
        if (!_stencilInverted[level]) ref |= 1u << level;
    _stencilWriting = false;
    // The content being clipped must not alter the marks it is tested against.
    glStencilMask(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), (bit << 1) - 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// The only place that switches the scissor test, so _scissorOn matches GL and applyStencilState
// can restore it after its clear.
void GLRenderer::setScissorEnabled(bool enabled)
{
    if (enabled) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    _scissorOn = enabled;
}

// Null lifts the scissor. Otherwise the rectangle is turned from design points into window pixels,
// which include the design area's offset.
void GLRenderer::applyScissor(const Rect* world)
{
    if (!world) {
        setScissorEnabled(false);
        return;
    }
    const float sx = _viewportArea.size.width / _viewportDesign.width;
    const float sy = _viewportArea.size.height / _viewportDesign.height;
    const float ox = _viewportArea.origin.x, oy = _viewportArea.origin.y;
    // Rounds edges rather than sizes, so neighbours meet without a gap: at a scale of 1.5 and no
    // offset, 1..3 becomes pixels 2..5, and a rectangle starting at 3 starts at pixel 5.
    const auto x0 = static_cast<GLint>(std::lround(ox + world->getMinX() * sx));
    const auto y0 = static_cast<GLint>(std::lround(oy + world->getMinY() * sy));
    const auto x1 = static_cast<GLint>(std::lround(ox + world->getMaxX() * sx));
    const auto y1 = static_cast<GLint>(std::lround(oy + world->getMaxY() * sy));
    // GL rejects a negative size; 0 clips everything away.
    glScissor(x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0);
    setScissorEnabled(true);
}

void GLRenderer::finish() const { glFinish(); }

std::vector<std::uint8_t> GLRenderer::readPixels() const
{
    const int w = static_cast<int>(_viewportPixels.width);
    const int h = static_cast<int>(_viewportPixels.height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> line(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, while the middle
    // row stays where it is.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* top = pixels.data() + row * y;
        std::uint8_t* bottom = pixels.data() + row * (h - 1 - y);
        std::memcpy(line.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, line.data(), row);
    }
    return pixels;
}

} // namespace engine
