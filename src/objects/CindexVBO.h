#pragma once

#include "objects/Cmesh.h"

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace ens {

// What the ripple's render command draws from: the mesh's positions (2 floats a vertex),
// texture coordinates (2) and colours (4) in three streams, and its triangles as 16-bit indices.
// Positions, colours and indices are written once; the texture coordinates again after every
// step of the water. The renderer keeps each stream on the GPU and sends one again only after
// it has changed: the texture coordinates after a step, the rest only for a new mesh.
class CindexVBO {
public:
    // The streams of the command, in order.
    enum Stream { POSITIONS, TEX_COORDS, COLORS };

    // Takes the whole mesh.
    void submit(const Cmesh& mesh);
    // Takes new texture coordinates, one per vertex of the mesh last submitted.
    void submitTexCoords(const std::vector<Cv2>& texCoords);

    // Points `command` at the streams and names its attributes. The pointers stay valid until
    // the next submit().
    void describe(engine::MeshCommand& command) const;

    std::size_t vertexCount() const { return _positions.size() / 2; }
    std::size_t indexCount() const { return _indices.size(); }

private:
    std::vector<float> _positions, _texCoords, _colors;
    std::vector<std::uint16_t> _indices;
    engine::RefPtr<engine::MeshBuffers> _buffers = engine::MeshBuffers::create();
};

} // namespace ens
