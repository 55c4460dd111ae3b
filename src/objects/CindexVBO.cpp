/*
 * Flattens a mesh into plain arrays for the renderer and marks each rewritten array as changed.
 * submit() fills everything; submitTexCoords() then rewrites one stream alone. describe() lends
 * pointers into those arrays without copying.
 */
#include "objects/CindexVBO.h"

#include <cassert>

namespace ens {

namespace {

void copyPoints(const std::vector<Cv2>& points, std::vector<float>& out)
{
    // Same-sized input keeps the storage, so pointers given out by describe() survive a texture
    // update.
    out.resize(points.size() * 2);
    for (std::size_t v = 0; v < points.size(); ++v) {
        out[2 * v] = points[v].x;
        out[2 * v + 1] = points[v].y;
    }
}

} // namespace

void CindexVBO::submit(const Cmesh& mesh)
{
    copyPoints(mesh.positions, _positions);
    _colors.clear();
    _colors.reserve(mesh.colors.size() * 4);
    for (const auto& color : mesh.colors) _colors.insert(_colors.end(), color.begin(), color.end());
    _buffers->streamChanged(POSITIONS);
    _buffers->streamChanged(COLORS);
    submitTexCoords(mesh.texCoords);
    _indices.clear();
    _indices.reserve(mesh.triangles.size() * 3);
    for (const CIDTriangle& triangle : mesh.triangles) _indices.insert(_indices.end(), triangle.vID.begin(), triangle.vID.end());
    _buffers->indicesChanged();
}

void CindexVBO::submitTexCoords(const std::vector<Cv2>& texCoords)
{
    // vertexCount() comes from _positions, so submit() must copy the positions before it calls
    // this.
    assert(texCoords.size() == vertexCount());
    copyPoints(texCoords, _texCoords);
    _buffers->streamChanged(TEX_COORDS);
}

void CindexVBO::describe(engine::MeshCommand& command) const
{
    // The order must match the Stream enum, whose values the attributes below use as stream
    // indices.
    command.streams = {{_positions.data(), 2}, {_texCoords.data(), 2}, {_colors.data(), 4}};
    command.attributes = {{"a_position", POSITIONS, 2, 0}, {"a_texCoord", TEX_COORDS, 2, 0}, {"a_color", COLORS, 4, 0}};
    command.vertexCount = vertexCount();
    command.indices = _indices.data();
    command.indexCount = _indices.size();
    command.buffers = _buffers;
}

} // namespace ens
