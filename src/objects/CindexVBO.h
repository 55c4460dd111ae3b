#pragma once

#include "objects/Cmesh.h"

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace ens {

// What the ripple's render command draws from: the mesh's vertices interleaved as position
// (2 floats), texture coordinates (2) and colour (4), and its triangles as 16-bit indices.
// Positions, colours and indices are written once; the texture coordinates again after every
// step of the water. The renderer keeps both on the GPU and sends the vertices again only after
// they have changed, the indices only after a new mesh.
class CindexVBO {
public:
    static constexpr int kFloatsPerVertex = 8;

    // Takes the whole mesh.
    void submit(const Cmesh& mesh);
    // Takes new texture coordinates, one per vertex of the mesh last submitted.
    void submitTexCoords(const std::vector<Cv2>& texCoords);

    // Points `command` at the stream and names its attributes. The pointers stay valid until
    // the next submit().
    void describe(engine::MeshCommand& command) const;

    std::size_t vertexCount() const { return _vertices.size() / kFloatsPerVertex; }
    std::size_t indexCount() const { return _indices.size(); }

private:
    static constexpr int kTexCoordOffset = 2;
    static constexpr int kColorOffset = 4;

    std::vector<float> _vertices;
    std::vector<std::uint16_t> _indices;
    engine::RefPtr<engine::MeshBuffers> _buffers = engine::MeshBuffers::create();
};

} // namespace ens
