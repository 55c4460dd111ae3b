#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

// A mesh drawn with its own program (the ripple background): vertices of `floatsPerVertex`
// floats laid out as the attributes say, 16-bit indices, triangles. Positions are in the
// node's space; `transform` takes them to world design points.
struct MeshCommand {
    struct Attribute {
        const char* name; // e.g. "a_position"
        int size;         // floats
        int offset;       // floats from the start of a vertex
    };
    RefPtr<ShaderProgram> program;
    RefPtr<Texture2D> texture;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Attribute> attributes;
    int floatsPerVertex = 0;
    const float* vertices = nullptr;
    std::size_t vertexCount = 0;
    const std::uint16_t* indices = nullptr;
    std::size_t indexCount = 0;
    AffineTransform transform;
};

// What draw() calls talk to. Draws are queued in visit order and consecutive draws that share
// texture, program and blend go to the GPU as one batch; anything that changes GPU state
// (a mesh, a stencil or scissor change, the end of the frame) closes the batch. The batching
// lives here so that the null backend counts exactly the draw calls the GL backend makes.
class Renderer {
public:
    virtual ~Renderer() = default;

    void beginFrame();
    void endFrame();

    // Vertices in world design points. A null texture draws plain colour; a null program
    // takes the built-in one for the texture (or its absence). Indices count from the first
    // of the given vertices; a draw whose indices go past them is refused with a log line.
    void drawQuads(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend, const Quad* quads,
                   std::size_t count);
    void drawTriangles(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend, const Vertex* vertices,
                       std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount);
    void drawMesh(const MeshCommand& mesh);

    // Clipping by stencil: draws between beginStencilWrite and applyStencil only mark the
    // stencil (fragments with alpha above the threshold; threshold 1 marks the whole shape),
    // draws after applyStencil show only inside the mark (outside it when inverted), and
    // endStencil restores the clipping of the enclosing level. Levels nest.
    void beginStencilWrite(float alphaThreshold, bool inverted);
    void applyStencil();
    void endStencil();
    // True while draws mark the stencil with their whole shape, transparent texels included
    // (a threshold of 1).
    bool isMarkingStencilByShape() const
    {
        return !_stencilStack.empty() && _stencilStack.back().writing && _stencilStack.back().alphaThreshold >= 1;
    }

    // Clipping to a world rectangle, intersected with the enclosing scissor. Levels nest.
    void pushScissor(const Rect& world);
    void popScissor();

    // Called for every visible node, drawn or not; lets headless runs see the visit.
    virtual void drawNode(const Node&, const AffineTransform&) {}

    // Batches sent to the backend in the last finished frame.
    int getDrawCallsLastFrame() const { return _drawCallsLastFrame; }
    int getDrawCallsThisFrame() const { return _drawCalls; }

    // The window's size in pixels and the design area it shows.
    void setViewport(const Size& pixels, const Size& design) { _viewportPixels = pixels, _viewportDesign = design; }

protected:
    struct Batch {
        Texture2D* texture;
        ShaderProgram* program;
        BlendFunc blend;
        const Vertex* vertices;
        std::size_t vertexCount;
        const std::uint16_t* indices;
        std::size_t indexCount;
        // Every vertex is opaque white, so the colour multiply changes nothing.
        bool untinted;
        // Every vertex has full alpha.
        bool opaqueVertices;
    };
    struct StencilState {
        int depth = 0;        // nesting level; 0 = no stencil test
        bool writing = false; // marking the stencil for level `depth`
        bool inverted = false;
        float alphaThreshold = 1;
    };

    virtual void onBeginFrame() {}
    virtual void onEndFrame() {}
    virtual void submitBatch(const Batch& batch) = 0;
    virtual void submitMesh(const MeshCommand& mesh) = 0;
    virtual void applyStencilState(const StencilState& state) = 0;
    // No rectangle: scissor off.
    virtual void applyScissor(const Rect* world) = 0;

    // One design point per pixel until the backend says otherwise.
    Size _viewportPixels{640, 480};
    Size _viewportDesign{640, 480};

private:
    void flush();

    std::vector<Vertex> _vertices;
    std::vector<std::uint16_t> _indices;
    Texture2D* _batchTexture = nullptr;
    ShaderProgram* _batchProgram = nullptr;
    BlendFunc _batchBlend;
    bool _batchUntinted = true;
    bool _batchOpaqueVertices = true;
    std::vector<RefPtr<Ref>> _keepAlive; // textures and programs of the open batch
    std::vector<StencilState> _stencilStack;
    std::vector<Rect> _scissorStack;
    int _drawCalls = 0;
    int _drawCallsLastFrame = 0;
    bool _reportedBadIndices = false;
};

// Draws nothing; counts what the GL backend would have sent. Used headless and in tests.
class NullRenderer : public Renderer {
public:
    void drawNode(const Node&, const AffineTransform&) override { ++_drawnThisFrame; }
    long drawnThisFrame() const { return _drawnThisFrame; }

protected:
    void onBeginFrame() override { _drawnThisFrame = 0; }
    void submitBatch(const Batch&) override {}
    void submitMesh(const MeshCommand&) override {}
    void applyStencilState(const StencilState&) override {}
    void applyScissor(const Rect*) override {}

private:
    long _drawnThisFrame = 0;
};

} // namespace engine
