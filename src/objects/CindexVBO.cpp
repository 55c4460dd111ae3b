/*
 * Packs a mesh into one interleaved float array and an index array, and points render commands at
 * them. submit() sizes the arrays and must come first; submitTexCoords() then overwrites two
 * floats per vertex in place, and each change is flagged to the shared buffers.
 */
#include "objects/CindexVBO.h"

#include <cassert>

namespace ens {

void CindexVBO::submit(const Cmesh& mesh)
{
    _vertices.assign(mesh.positions.size() * kFloatsPerVertex, 0.0f);
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        float* vertex = &_vertices[v * kFloatsPerVertex];
        vertex[0] = mesh.positions[v].x;
        vertex[1] = mesh.positions[v].y;
        for (int c = 0; c < 4; ++c) vertex[kColorOffset + c] = mesh.colors[v][static_cast<std::size_t>(c)];
    }
    // The array already has its full size here, which the vertex count check relies on; this call
    // also flags the vertices as changed.
    submitTexCoords(mesh.texCoords);
    _indices.clear();
    _indices.reserve(mesh.triangles.size() * 3);
    for (const CIDTriangle& triangle : mesh.triangles) _indices.insert(_indices.end(), triangle.vID.begin(), triangle.vID.end());
    _buffers->indicesChanged();
}

void CindexVBO::submitTexCoords(const std::vector<Cv2>& texCoords)
{
    assert(texCoords.size() == vertexCount());
    // Vertex 3's pair starts at float 3 x 8 + 2 = 26.
    float* texCoord = _vertices.data() + kTexCoordOffset;
    for (const Cv2& t : texCoords) {
        texCoord[0] = t.x;
        texCoord[1] = t.y;
        texCoord += kFloatsPerVertex;
    }
    _buffers->verticesChanged();
}

void CindexVBO::describe(engine::MeshCommand& command) const
{
    command.attributes = {{"a_position", 2, 0}, {"a_texCoord", 2, kTexCoordOffset}, {"a_color", 4, kColorOffset}};
    command.floatsPerVertex = kFloatsPerVertex;
    command.vertices = _vertices.data();
    command.vertexCount = vertexCount();
    command.indices = _indices.data();
    command.indexCount = _indices.size();
    command.buffers = _buffers;
}

} // namespace ens
