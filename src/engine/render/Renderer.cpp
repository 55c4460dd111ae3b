#include "engine/render/Renderer.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>

namespace engine {

void Renderer::beginFrame()
{
    _drawCalls = 0;
    _stencilStack.clear();
    _scissorStack.clear();
    onBeginFrame();
}

void Renderer::endFrame()
{
    flush();
    _drawCallsLastFrame = _drawCalls;
    onEndFrame();
}

void Renderer::drawQuads(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend, const Quad* quads,
                         std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        static const std::uint16_t kQuadIndices[6] = {0, 1, 2, 3, 2, 1};
        const Vertex corners[4] = {q.tl, q.bl, q.tr, q.br};
        drawTriangles(texture, program, blend, corners, 4, kQuadIndices, 6);
    }
}

void Renderer::drawTriangles(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend,
                             const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                             std::size_t indexCount)
{
    if (vertexCount == 0 || indexCount == 0) return;
    if (*std::max_element(indices, indices + indexCount) >= vertexCount) {
        if (!_reportedBadIndices)
            logError("a draw names a vertex it was not given (" + std::to_string(vertexCount) +
                     " vertices); it is not drawn");
        _reportedBadIndices = true;
        return;
    }
    if (!program) program = texture ? ShaderProgram::positionTextureColor() : ShaderProgram::positionColor();
    const bool sameState = texture == _batchTexture && program == _batchProgram && blend == _batchBlend;
    if (!sameState || _vertices.size() + vertexCount > 0xFFFF) flush();
    if (_vertices.empty()) {
        _batchTexture = texture;
        _batchProgram = program;
        _batchBlend = blend;
        _batchUntinted = true;
        _batchOpaqueVertices = true;
        if (texture) _keepAlive.emplace_back(texture);
        _keepAlive.emplace_back(program);
    }
    for (std::size_t i = 0; i < vertexCount && _batchOpaqueVertices; ++i) {
        _batchUntinted = _batchUntinted && vertices[i].color == Color4B::WHITE;
        _batchOpaqueVertices = vertices[i].color.a == 255;
    }
    const auto base = static_cast<std::uint16_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) _indices.push_back(static_cast<std::uint16_t>(base + indices[i]));
}

void Renderer::drawMesh(const MeshCommand& mesh)
{
    flush();
    if (!mesh.program || mesh.vertexCount == 0 || mesh.indexCount == 0) return;
    if (*std::max_element(mesh.indices, mesh.indices + mesh.indexCount) >= mesh.vertexCount) {
        if (!_reportedBadIndices)
            logError("a mesh names a vertex it was not given (" + std::to_string(mesh.vertexCount) +
                     " vertices); it is not drawn");
        _reportedBadIndices = true;
        return;
    }
    submitMesh(mesh);
    ++_drawCalls;
}

void Renderer::flush()
{
    if (!_vertices.empty()) {
        submitBatch(Batch{_batchTexture, _batchProgram, _batchBlend, _vertices.data(), _vertices.size(),
                          _indices.data(), _indices.size(), _batchUntinted, _batchOpaqueVertices});
        ++_drawCalls;
    }
    _vertices.clear();
    _indices.clear();
    _keepAlive.clear();
    _batchTexture = nullptr;
    _batchProgram = nullptr;
}

void Renderer::beginStencilWrite(float alphaThreshold, bool inverted)
{
    flush();
    StencilState state;
    state.depth = static_cast<int>(_stencilStack.size()) + 1;
    state.writing = true;
    state.inverted = inverted;
    state.alphaThreshold = alphaThreshold;
    _stencilStack.push_back(state);
    applyStencilState(state);
}

void Renderer::applyStencil()
{
    flush();
    if (_stencilStack.empty()) return;
    _stencilStack.back().writing = false;
    applyStencilState(_stencilStack.back());
}

void Renderer::endStencil()
{
    flush();
    if (_stencilStack.empty()) return;
    _stencilStack.pop_back();
    applyStencilState(_stencilStack.empty() ? StencilState{} : _stencilStack.back());
}

void Renderer::pushScissor(const Rect& world)
{
    flush();
    Rect clip = world;
    if (!_scissorStack.empty()) {
        const Rect& outer = _scissorStack.back();
        const float minX = std::max(outer.getMinX(), world.getMinX());
        const float minY = std::max(outer.getMinY(), world.getMinY());
        const float maxX = std::min(outer.getMaxX(), world.getMaxX());
        const float maxY = std::min(outer.getMaxY(), world.getMaxY());
        clip = Rect{minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
    }
    _scissorStack.push_back(clip);
    applyScissor(&_scissorStack.back());
}

void Renderer::popScissor()
{
    flush();
    if (_scissorStack.empty()) return;
    _scissorStack.pop_back();
    applyScissor(_scissorStack.empty() ? nullptr : &_scissorStack.back());
}

} // namespace engine
