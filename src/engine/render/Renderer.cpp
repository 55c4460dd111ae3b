/*
 * Queues a frame's draws, meshes and clipping changes as one ordered list of commands and sends
 * them to the backend when the frame ends. Draws append vertices, depths and indices to shared
 * arrays; the open batch is the tail of those arrays until flush() turns it into a command, so
 * whatever must keep its place among the draws flushes first. endFrame() decides from totals
 * gathered while queueing whether to send the opaque parts ahead, then replays the commands. Calls
 * belong between beginFrame(), which empties the clipping stacks, and endFrame(), which empties
 * the queue.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Each draw of a frame is one step nearer than the one before, from the far end of the depth
// range; a step of 2^-21 in clip space is four steps of a 24-bit depth buffer, far more than
// the rasteriser's rounding of a flat triangle's depth.
constexpr double kDepthStep = 1.0 / (1 << 21);
// The last usable draw lands at 1 - (2^21 - 1) / 2^21 = 2^-21, so depths stay above 0. They are
// multiples of 2^-21 below 1, which a float holds exactly.
constexpr int kMaxDepthDraws = (1 << 21) - 1;

// Goes by identity: another program object counts as the caller's own, and its use blocks hiding
// for the whole frame.
bool isBuiltIn(const ShaderProgram* program)
{
    return program == ShaderProgram::positionColor() || program == ShaderProgram::positionTextureColor() ||
           program == ShaderProgram::positionTexture() || program == ShaderProgram::positionTextureColorAlphaTest();
}

// Either source factor is 1 at full alpha, where the destination factor is 0, so an opaque texel
// simply replaces what is beneath. That is what lets an opaque part be drawn early without
// blending.
bool isNormalBlend(const BlendFunc& blend)
{
    return blend.dst == BlendFactor::OneMinusSrcAlpha &&
           (blend.src == BlendFactor::One || blend.src == BlendFactor::SrcAlpha);
}

// Each cross product is twice a triangle's area, its sign dropped so that winding does not matter.
// A 100 x 50 rectangle gives 5000 + 5000, halved to 5000. Overlapping triangles count more than
// once.
double areaOf(const Triangles& t)
{
    double twice = 0;
    for (std::size_t i = 0; i + 2 < t.indexCount; i += 3) {
        const Vec2& a = t.vertices[t.indices[i]].position;
        const Vec2& b = t.vertices[t.indices[i + 1]].position;
        const Vec2& c = t.vertices[t.indices[i + 2]].position;
        twice += std::abs((b - a).cross(c - a));
    }
    return twice / 2;
}

// What keeps a mesh from being drawn as it says, as the end of a sentence; empty when nothing.
std::string faultOf(const MeshCommand& mesh)
{
    const auto streams = static_cast<int>(mesh.streams.size());
    if (streams == 0 || streams > MeshBuffers::kMaxStreams) return "has " + std::to_string(streams) + " streams";
    for (const MeshCommand::Stream& stream : mesh.streams)
        if (!stream.floats || stream.floatsPerVertex <= 0) return "has a stream without vertices";
    // An attribute may end exactly at its stream's vertex size: offset 3 with size 2 fits 5
    // floats, offset 4 does not. The range check on the stream number has to come before it is
    // used to index `streams`.
    for (const MeshCommand::Attribute& a : mesh.attributes)
        if (a.stream < 0 || a.stream >= streams || a.size <= 0 || a.offset < 0 ||
            a.offset + a.size > mesh.streams[static_cast<std::size_t>(a.stream)].floatsPerVertex)
            return std::string("reads its attribute ") + a.name + " past its stream";
    // Needs at least one index, since the largest of none cannot be read; drawMesh() turns away
    // empty meshes before asking.
    if (*std::max_element(mesh.indices, mesh.indices + mesh.indexCount) >= mesh.vertexCount)
        return "names a vertex it was not given (" + std::to_string(mesh.vertexCount) + " vertices)";
    return "";
}

} // namespace

void Renderer::beginFrame()
{
    // Starts at 1 when the backdrop's picture will show, because that draw does not pass through
    // the queue.
    _drawCalls = hasMargin() && _backdrop.picture ? 1 : 0;
    _stencilStack.clear();
    _scissorStack.clear();
    onBeginFrame();
}

void Renderer::endFrame()
{
    // Closes the last batch, so that the command list is complete before anything is measured or
    // sent.
    flush();
    const bool hiding = hidesEnough();
    if (hiding) {
        // Must come before replay(), which would otherwise draw these parts a second time. It is
        // done only when hiding, since otherwise nothing else draws them.
        leaveOutWhollyOpaque();
        applyDepthTest(DepthTest::TestAndWrite);
        drawOccluders();
        applyDepthTest(DepthTest::Test);
    }
    replay(hiding);
    if (hiding) applyDepthTest(DepthTest::Off);

    _commands.clear();
    _batches.clear();
    _meshes.clear();
    _stencilChanges.clear();
    _scissorChanges.clear();
    _vertices.clear();
    _depths.clear();
    _indices.clear();
    _occluders.clear();
    _occluderVertices.clear();
    _occluderIndices.clear();
    _whollyOpaque.clear();
    // Batches and occluders hold plain pointers, so these references may go only after the replay.
    _keepAlive.clear();
    _draws = 0;
    _hidingArea = 0;
    _depthBlocked = false;
    _drawCallsLastFrame = _drawCalls;
    onEndFrame();
}

void Renderer::drawQuads(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend, const Quad* quads,
                         std::size_t count)
{
    // Top-left, bottom-left, top-right, then bottom-right, top-right, bottom-left: both halves
    // wind the same way. Each quad is queued as a draw with a depth of its own.
    static const std::uint16_t kQuadIndices[6] = {0, 1, 2, 3, 2, 1};
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        const Vertex corners[4] = {q.tl, q.bl, q.tr, q.br};
        queue(texture, program, blend, Triangles{corners, 4, kQuadIndices, 6}, nullptr);
    }
}

void Renderer::drawTriangles(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend,
                             const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                             std::size_t indexCount)
{
    queue(texture, program, blend, Triangles{vertices, vertexCount, indices, indexCount}, nullptr);
}

void Renderer::drawTriangles(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend,
                             const Triangles& shape, const Triangles& opaque)
{
    queue(texture, program, blend, shape, &opaque);
}

bool Renderer::checkIndices(const Triangles& t, const char* what)
{
    if (t.indexCount == 0 || *std::max_element(t.indices, t.indices + t.indexCount) < t.vertexCount) return true;
    if (!_reportedBadIndices)
        logError(std::string("a ") + what + " names a vertex it was not given (" + std::to_string(t.vertexCount) +
                 " vertices); it is not drawn");
    // Set once and not reset, so a draw that is wrong in every frame logs a single line, though it
    // is refused each time.
    _reportedBadIndices = true;
    return false;
}

float Renderer::nextDepth()
{
    const int draw = _draws++;
    // The first draw gets 1 - 2^-21. Draws past the limit share the nearest depth and can no
    // longer be told apart, which is why hidesEnough() also checks the count.
    return static_cast<float>(1 - kDepthStep * std::min(draw + 1, kMaxDepthDraws));
}

void Renderer::queue(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend, const Triangles& shape,
                     const Triangles* opaque)
{
    if (shape.vertexCount == 0 || shape.indexCount == 0 || !checkIndices(shape, "draw")) return;
    // Filled in before the comparison below, so that a draw leaving the program out can join a
    // batch that names the same one.
    if (!program) program = texture ? ShaderProgram::positionTextureColor() : ShaderProgram::positionColor();
    const bool sameState = texture == _batchTexture && program == _batchProgram && blend == _batchBlend;
    // Indices are 16-bit and count from the batch's first vertex: 65,000 vertices queued plus 600
    // more would pass 65,535, so a new batch starts. The first draw after a flush also lands here,
    // as the batch's program is then null; this sets the batch's starts back to 0 after endFrame()
    // has emptied the arrays.
    if (!sameState || _vertices.size() - _batchFirstVertex + shape.vertexCount > 0xFFFF) flush();
    if (_vertices.size() == _batchFirstVertex) {
        _batchTexture = texture;
        _batchProgram = program;
        _batchBlend = blend;
        _batchUntinted = true;
        _batchOpaqueVertices = true;
        if (texture) _keepAlive.emplace_back(texture);
        _keepAlive.emplace_back(program);
        _depthBlocked = _depthBlocked || !isBuiltIn(program);
    }
    bool untinted = true, opaqueVertices = true;
    // Stopping at the first translucent vertex loses nothing, as that vertex is not opaque white
    // either and has already cleared `untinted`.
    for (std::size_t i = 0; i < shape.vertexCount && opaqueVertices; ++i) {
        untinted = untinted && shape.vertices[i].color == Color4B::WHITE;
        opaqueVertices = shape.vertices[i].color.a == 255;
    }
    _batchUntinted = _batchUntinted && untinted;
    _batchOpaqueVertices = _batchOpaqueVertices && opaqueVertices;

    // One depth serves the whole draw and its opaque part, so that part hides earlier draws but
    // not later ones.
    const float depth = nextDepth();
    const std::size_t base = _vertices.size() - _batchFirstVertex;
    _vertices.insert(_vertices.end(), shape.vertices, shape.vertices + shape.vertexCount);
    _depths.insert(_depths.end(), shape.vertexCount, depth);
    const std::size_t firstIndex = _indices.size();
    for (std::size_t i = 0; i < shape.indexCount; ++i)
        _indices.push_back(static_cast<std::uint16_t>(base + shape.indices[i]));

    // An opaque part hides something only where it is drawn as it is asked: outside clipping,
    // under the normal blend, through the built-in textured program.
    if (!opaque || opaque->indexCount == 0 || !texture || program != ShaderProgram::positionTextureColor() ||
        !isNormalBlend(blend) || !_stencilStack.empty() || !_scissorStack.empty() || opaque->vertexCount > 0xFFFF ||
        !checkIndices(*opaque, "draw's opaque part"))
        return;
    bool opaqueUntinted = true;
    for (std::size_t i = 0; i < opaque->vertexCount; ++i) {
        // One translucent vertex disqualifies the opaque part; the shape itself is already queued
        // and is still drawn.
        if (opaque->vertices[i].color.a != 255) return;
        opaqueUntinted = opaqueUntinted && opaque->vertices[i].color == Color4B::WHITE;
    }
    // The same arrays mean the whole shape is opaque. The open batch is not in `_batches` yet, but
    // the current size is the place flush() will give it; the index position is kept relative to
    // that batch.
    if (opaque->vertices == shape.vertices && opaque->indices == shape.indices)
        _whollyOpaque.push_back({_batches.size(), firstIndex - _batchFirstIndex, shape.indexCount});
    // What lies beneath the first draw is only the clear colour.
    if (_draws > 1) _hidingArea += areaOf(*opaque);
    // Recorded before the arrays grow, so their present sizes are where this part starts.
    _occluders.push_back({texture, depth, _occluderVertices.size(), opaque->vertexCount, _occluderIndices.size(),
                          opaque->indexCount, opaqueUntinted});
    _occluderVertices.insert(_occluderVertices.end(), opaque->vertices, opaque->vertices + opaque->vertexCount);
    _occluderIndices.insert(_occluderIndices.end(), opaque->indices, opaque->indices + opaque->indexCount);
}

void Renderer::drawMesh(const MeshCommand& mesh)
{
    // Comes before the checks, so even a mesh that is then refused ends the open batch.
    flush();
    if (!mesh.program || mesh.vertexCount == 0 || mesh.indexCount == 0) return;
    if (const std::string fault = faultOf(mesh); !fault.empty()) {
        if (!_reportedBadMesh) logError("a mesh " + fault + "; it is not drawn");
        _reportedBadMesh = true;
        return;
    }
    _depthBlocked = _depthBlocked || !isBuiltIn(mesh.program.get());
    _commands.push_back({Command::Kind::Mesh, _meshes.size()});
    // Copies the command, which keeps its program, texture and buffers referenced, but the streams
    // and indices remain the caller's memory until the replay.
    _meshes.push_back({mesh, nextDepth()});
}

void Renderer::flush()
{
    if (_vertices.size() > _batchFirstVertex) {
        _commands.push_back({Command::Kind::Batch, _batches.size()});
        _batches.push_back({_batchTexture, _batchProgram, _batchBlend, _batchFirstVertex,
                            _vertices.size() - _batchFirstVertex, _batchFirstIndex, _indices.size() - _batchFirstIndex,
                            _batchUntinted, _batchOpaqueVertices});
    }
    _batchFirstVertex = _vertices.size();
    _batchFirstIndex = _indices.size();
    // With no program remembered, the next draw cannot match and opens a batch of its own.
    _batchTexture = nullptr;
    _batchProgram = nullptr;
}

bool Renderer::hidesEnough() const
{
    // Depth testing costs every fragment of the frame a little, so it must spare a good many.
    const double screen = static_cast<double>(_viewportDesign.width) * _viewportDesign.height;
    // The areas are summed without regard to overlap or to what lies off screen. A 640 x 480
    // design area is 307,200, so the parts need 38,400 in total: one of 200 x 200 is enough.
    return _depthBits >= 24 && !_occluders.empty() && !_depthBlocked && _draws <= kMaxDepthDraws && _hidingArea >= screen / 8;
}

// Closes the gaps in each batch's index list in place; vertices stay put, so the remaining indices
// still hold. With 18 indices and the middle draw (6 to 11) opaque, the first 6 stay, the last 6
// move to place 6, and the count becomes 12. It relies on entries being in batch and index order,
// as queue() appends them.
void Renderer::leaveOutWhollyOpaque()
{
    for (std::size_t i = 0; i < _whollyOpaque.size();) {
        QueuedBatch& batch = _batches[_whollyOpaque[i].batch];
        std::uint16_t* indices = _indices.data() + batch.firstIndex;
        std::size_t kept = 0, read = 0;
        for (const std::size_t current = _whollyOpaque[i].batch; i < _whollyOpaque.size() && _whollyOpaque[i].batch == current; ++i) {
            const WhollyOpaque& draw = _whollyOpaque[i];
            std::copy(indices + read, indices + draw.firstIndex, indices + kept);
            kept += draw.firstIndex - read;
            read = draw.firstIndex + draw.indexCount;
        }
        std::copy(indices + read, indices + batch.indexCount, indices + kept);
        batch.indexCount = kept + batch.indexCount - read;
    }
}

void Renderer::drawOccluders()
{
    // Nearest first, so that each is shaded only where nothing nearer is; one batch per texture,
    // textures in the order of their nearest opaque part.
    _passOrder.clear();
    std::vector<Texture2D*> textures;
    // Later draws are nearer, so this walks backwards. A texture not found yet gets the place it
    // is about to take in the list. Occluders 0, 1, 2 with textures A, B, A give (0,2), (1,1),
    // (0,0), sorted to (0,2), (0,0), (1,1); the stable sort keeps nearest first within a texture.
    for (std::size_t i = _occluders.size(); i-- > 0;) {
        const auto found = std::find(textures.begin(), textures.end(), _occluders[i].texture);
        _passOrder.push_back({static_cast<std::size_t>(found - textures.begin()), i});
        if (found == textures.end()) textures.push_back(_occluders[i].texture);
    }
    std::stable_sort(_passOrder.begin(), _passOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    bool untinted = true;
    auto submit = [&](Texture2D* texture) {
        if (_passVertices.empty()) return;
        submitBatch(Batch{texture, ShaderProgram::positionTextureColor(), BlendFunc::DISABLE, _passVertices.data(),
                          _passVertices.size(), _passDepths.data(), _passIndices.data(), _passIndices.size(), untinted,
                          true});
        ++_drawCalls;
        _passVertices.clear();
        _passDepths.clear();
        _passIndices.clear();
        untinted = true;
    };
    for (std::size_t i = 0; i < _passOrder.size(); ++i) {
        const Occluder& o = _occluders[_passOrder[i].second];
        // Whatever is waiting here has this same texture, since a change of texture submits at the
        // end of the loop. queue() caps a part at 65,535 vertices, so one always fits an emptied
        // batch.
        if (_passVertices.size() + o.vertexCount > 0xFFFF) submit(o.texture);
        const auto base = static_cast<std::uint16_t>(_passVertices.size());
        _passVertices.insert(_passVertices.end(), _occluderVertices.begin() + static_cast<std::ptrdiff_t>(o.firstVertex),
                             _occluderVertices.begin() + static_cast<std::ptrdiff_t>(o.firstVertex + o.vertexCount));
        _passDepths.insert(_passDepths.end(), o.vertexCount, o.depth);
        for (std::size_t k = 0; k < o.indexCount; ++k)
            _passIndices.push_back(static_cast<std::uint16_t>(base + _occluderIndices[o.firstIndex + k]));
        untinted = untinted && o.untinted;
        if (i + 1 == _passOrder.size() || _passOrder[i + 1].first != _passOrder[i].first) submit(o.texture);
    }
}

void Renderer::replay(bool withDepth)
{
    for (const Command& command : _commands) {
        switch (command.kind) {
        case Command::Kind::Batch: {
            const QueuedBatch& b = _batches[command.index];
            // Left empty by leaveOutWhollyOpaque(): nothing to send and no draw call to count.
            if (b.indexCount == 0) break;
            submitBatch(Batch{b.texture, b.program, b.blend, _vertices.data() + b.firstVertex, b.vertexCount,
                              withDepth ? _depths.data() + b.firstVertex : nullptr, _indices.data() + b.firstIndex,
                              b.indexCount, b.untinted, b.opaqueVertices});
            ++_drawCalls;
            break;
        }
        case Command::Kind::Mesh: {
            const QueuedMesh& m = _meshes[command.index];
            submitMesh(m.mesh, withDepth ? m.depth : 0);
            ++_drawCalls;
            break;
        }
        case Command::Kind::Stencil: applyStencilState(_stencilChanges[command.index]); break;
        case Command::Kind::Scissor: {
            const std::optional<Rect>& world = _scissorChanges[command.index];
            applyScissor(world ? &*world : nullptr);
            break;
        }
        }
    }
}

void Renderer::changeStencil(const StencilState& state)
{
    flush();
    _commands.push_back({Command::Kind::Stencil, _stencilChanges.size()});
    // Stored by value, because applyStencil() later changes the stack's entry while this step must
    // replay as it was.
    _stencilChanges.push_back(state);
}

void Renderer::changeScissor(const Rect* world)
{
    flush();
    _commands.push_back({Command::Kind::Scissor, _scissorChanges.size()});
    _scissorChanges.push_back(world ? std::optional<Rect>(*world) : std::nullopt);
}

void Renderer::beginStencilWrite(float alphaThreshold, bool inverted)
{
    StencilState state;
    state.depth = static_cast<int>(_stencilStack.size()) + 1;
    state.writing = true;
    state.inverted = inverted;
    state.alphaThreshold = alphaThreshold;
    _stencilStack.push_back(state);
    changeStencil(state);
}

void Renderer::applyStencil()
{
    flush();
    if (_stencilStack.empty()) return;
    // The level stays on the stack until endStencil(), so opaque parts drawn inside it still hide
    // nothing.
    _stencilStack.back().writing = false;
    changeStencil(_stencilStack.back());
}

void Renderer::endStencil()
{
    flush();
    if (_stencilStack.empty()) return;
    _stencilStack.pop_back();
    // Goes back to the enclosing level's state, or to depth 0, no stencil test, after the
    // outermost.
    changeStencil(_stencilStack.empty() ? StencilState{} : _stencilStack.back());
}

void Renderer::pushScissor(const Rect& world)
{
    Rect clip = world;
    // The top entry already includes the levels around it, so one intersection is enough. Outer x
    // 0 to 100 with 80 to 150 leaves 80 to 100; with 120 to 150 the width would be -20 and is held
    // at 0, an empty clip.
    if (!_scissorStack.empty()) {
        const Rect& outer = _scissorStack.back();
        const float minX = std::max(outer.getMinX(), world.getMinX());
        const float minY = std::max(outer.getMinY(), world.getMinY());
        const float maxX = std::min(outer.getMaxX(), world.getMaxX());
        const float maxY = std::min(outer.getMaxY(), world.getMaxY());
        clip = Rect{minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
    }
    _scissorStack.push_back(clip);
    changeScissor(&_scissorStack.back());
}

void Renderer::popScissor()
{
    flush();
    // A pop without a push changes no clipping, though it has already ended the open batch.
    if (_scissorStack.empty()) return;
    _scissorStack.pop_back();
    changeScissor(_scissorStack.empty() ? nullptr : &_scissorStack.back());
}

} // namespace engine
