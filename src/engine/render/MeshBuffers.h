#pragma once

#include "engine/base/Ref.h"

#include <array>

namespace engine {

// What lets the renderer keep a mesh's vertex streams and indices in GPU buffers across frames:
// the mesh's owner holds one and counts a revision of a stream, or of the indices, each time it
// changes them, and the GL renderer sends again only what has a new revision. The GPU buffers
// go once nobody else holds this.
class MeshBuffers : public Ref {
public:
    // Streams a mesh may have.
    static constexpr int kMaxStreams = 4;

    static MeshBuffers* create()
    {
        auto* made = new MeshBuffers();
        made->autorelease();
        return made;
    }

    // `stream` counts from 0, below kMaxStreams.
    void streamChanged(int stream) { ++_streamRevisions.at(static_cast<std::size_t>(stream)); }
    void indicesChanged() { ++_indexRevision; }
    unsigned getStreamRevision(int stream) const { return _streamRevisions.at(static_cast<std::size_t>(stream)); }
    unsigned getIndexRevision() const { return _indexRevision; }

private:
    MeshBuffers() = default;

    std::array<unsigned, kMaxStreams> _streamRevisions{};
    unsigned _indexRevision = 0;
};

} // namespace engine
