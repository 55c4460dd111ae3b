#pragma once

#include "engine/base/Ref.h"

namespace engine {

// What lets the renderer keep a mesh's vertices and indices in GPU buffers across frames: the
// mesh's owner holds one and counts a revision each time it changes either, and the GL
// renderer sends them again only then. The GPU buffers go once nobody else holds this.
class MeshBuffers : public Ref {
public:
    static MeshBuffers* create()
    {
        auto* made = new MeshBuffers();
        made->autorelease();
        return made;
    }

    void verticesChanged() { ++_vertexRevision; }
    void indicesChanged() { ++_indexRevision; }
    unsigned getVertexRevision() const { return _vertexRevision; }
    unsigned getIndexRevision() const { return _indexRevision; }

private:
    MeshBuffers() = default;

    unsigned _vertexRevision = 0, _indexRevision = 0;
};

} // namespace engine
