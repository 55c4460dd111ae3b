#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/MeshBuffers.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Node;

// A mesh drawn with its own program (the ripple background): vertices in one or more streams,
// each `floatsPerVertex` floats for every vertex, laid out as the attributes say; 16-bit
// indices, triangles. Keeping what changes in a stream apart from what does not lets the GPU
// keep the still parts. Positions are in the node's space; `transform` takes them to world
// design points. With `buffers`, the GL renderer keeps each stream and the indices in GPU
// buffers of their own and sends one again only when its revision has changed; without, it
// sends them all every draw.
struct MeshCommand {
    struct Stream {
        const float* floats = nullptr;
        int floatsPerVertex = 0;
    };
    struct Attribute {
        const char* name; // e.g. "a_position"
        int stream;       // the place of its stream in `streams`
        int size;         // floats
        int offset;       // floats from the start of a vertex in its stream
    };
    RefPtr<ShaderProgram> program;
    RefPtr<Texture2D> texture;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    // At most MeshBuffers::kMaxStreams.
    std::vector<Stream> streams;
    std::vector<Attribute> attributes;
    std::size_t vertexCount = 0;
    const std::uint16_t* indices = nullptr;
    std::size_t indexCount = 0;
    AffineTransform transform;
    RefPtr<MeshBuffers> buffers;
};

// What fills the window outside the design area when the window's shape differs from it (the
// margin): a colour, and over it, when there is one, a picture stretched to cover the whole
// window (keeping its proportions, centred), its colours scaled by `brightness` (0 to 1).
struct Backdrop {
    Color4F colour{0, 0, 0, 1};
    RefPtr<Texture2D> picture;
    float brightness = 1;
};

// Triangles of one draw: indices count from the first of the vertices.
struct Triangles {
    const Vertex* vertices = nullptr;
    std::size_t vertexCount = 0;
    const std::uint16_t* indices = nullptr;
    std::size_t indexCount = 0;
};

// What draw() calls talk to. Draws are queued in visit order and consecutive draws that share
// texture, program and blend go to the GPU as one batch; anything that changes GPU state
// (a mesh, a stencil or scissor change, the end of the frame) closes the batch. The batching
// lives here so that the null backend counts exactly the draw calls the GL backend makes.
//
// The frame goes to the backend when it ends. Draws that name an opaque part (a sprite's
// picture where it is opaque: all of an opaque picture, else its largest opaque rectangles)
// let the renderer leave out what that part hides: when such parts cover enough of the frame
// over earlier draws, they are drawn first, nearest first, without blending and into the
// depth buffer, one batch per texture, and then the frame as queued, each draw at its own
// depth, so that whatever lies behind an opaque part is never shaded. Opaque parts under a
// stencil or a scissor hide nothing, and a frame with a program of its own (which cannot be
// given a depth), or drawn into a depth buffer of fewer than 24 bits, is drawn without hiding.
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
    // The same, told which part of the shape is opaque: `opaque`'s triangles lie inside
    // `shape`, with its colour at full alpha, and show only texels of full alpha however they
    // are filtered; `opaque` may be `shape` itself. Only a draw of the built-in textured
    // program under the normal blend hides anything.
    void drawTriangles(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend, const Triangles& shape,
                       const Triangles& opaque);
    // The mesh's vertices and indices must stay as they are until the frame ends. A mesh whose
    // streams or attributes do not fit together is refused with a log line.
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

    // Batches and meshes sent to the backend in the last finished frame.
    int getDrawCallsLastFrame() const { return _drawCallsLastFrame; }

    // The window's size in pixels and the design area it shows over all of it.
    void setViewport(const Size& pixels, const Size& design) { setViewport(pixels, Rect{Vec2::ZERO, pixels}, design); }
    // The same, the design area shown in `area` (pixels from the window's lower-left corner);
    // the rest of the window is the margin, where the backdrop shows.
    void setViewport(const Size& pixels, const Rect& area, const Size& design)
    {
        _viewportPixels = pixels, _viewportArea = area, _viewportDesign = design;
    }
    // Drawn in the margin from the next frame on; a picture there is one more draw call.
    void setBackdrop(Backdrop backdrop) { _backdrop = std::move(backdrop); }
    const Backdrop& getBackdrop() const { return _backdrop; }

protected:
    struct Batch {
        Texture2D* texture;
        ShaderProgram* program;
        BlendFunc blend;
        const Vertex* vertices;
        std::size_t vertexCount;
        // Clip-space depth of each vertex, nearer (smaller) for later draws; null when the
        // frame hides nothing.
        const float* depths;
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
    // How fragments meet the depth buffer: not at all, drawn only in front of what is there
    // and leaving their depth behind (the opaque parts), or drawn only in front of it.
    enum class DepthTest { Off, TestAndWrite, Test };
    virtual void applyDepthTest(DepthTest test) = 0;
    virtual void submitBatch(const Batch& batch) = 0;
    // `depth` as a batch's: in clip space, 0 when the frame hides nothing.
    virtual void submitMesh(const MeshCommand& mesh, float depth) = 0;
    virtual void applyStencilState(const StencilState& state) = 0;
    // No rectangle: scissor off.
    virtual void applyScissor(const Rect* world) = 0;

    // Whether the design area leaves part of the window uncovered.
    bool hasMargin() const { return _viewportArea != Rect{Vec2::ZERO, _viewportPixels}; }

    // One design point per pixel until the backend says otherwise.
    Size _viewportPixels{640, 480};
    Rect _viewportArea{0, 0, 640, 480};
    Size _viewportDesign{640, 480};
    Backdrop _backdrop;
    // Bits of the depth buffer the backend draws into; hiding needs 24 to tell a frame's draws
    // apart.
    int _depthBits = 24;

private:
    struct QueuedBatch {
        Texture2D* texture;
        ShaderProgram* program;
        BlendFunc blend;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
        bool untinted, opaqueVertices;
    };
    // One step of the frame, in the order it was asked for.
    struct Command {
        enum class Kind { Batch, Mesh, Stencil, Scissor } kind;
        std::size_t index; // into the list of its kind
    };
    struct QueuedMesh {
        MeshCommand mesh;
        float depth;
    };
    // The opaque part of a draw.
    struct Occluder {
        Texture2D* texture;
        float depth;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount; // in the occluder lists
        bool untinted;
    };
    // A draw opaque throughout: what its batch need not draw again once its opaque part has.
    struct WhollyOpaque {
        std::size_t batch, firstIndex, indexCount;
    };

    void queue(Texture2D* texture, ShaderProgram* program, const BlendFunc& blend, const Triangles& shape,
               const Triangles* opaque);
    bool checkIndices(const Triangles& triangles, const char* what);
    void flush();
    float nextDepth();
    bool hidesEnough() const;
    void leaveOutWhollyOpaque();
    void drawOccluders();
    void replay(bool withDepth);
    void changeStencil(const StencilState& state);
    void changeScissor(const Rect* world);

    // The frame so far.
    std::vector<Command> _commands;
    std::vector<QueuedBatch> _batches;
    std::vector<QueuedMesh> _meshes;
    std::vector<StencilState> _stencilChanges;
    std::vector<std::optional<Rect>> _scissorChanges; // none: scissor off
    std::vector<Vertex> _vertices;
    std::vector<float> _depths;
    std::vector<std::uint16_t> _indices;
    std::vector<Occluder> _occluders;
    std::vector<Vertex> _occluderVertices;
    std::vector<std::uint16_t> _occluderIndices;
    std::vector<WhollyOpaque> _whollyOpaque;
    std::vector<RefPtr<Ref>> _keepAlive; // textures and programs of the frame
    int _draws = 0;                      // draws and meshes so far, for their depths
    double _hidingArea = 0;              // design points² of opaque parts after the first draw
    bool _depthBlocked = false;          // a program of its own was used

    // The open batch.
    Texture2D* _batchTexture = nullptr;
    ShaderProgram* _batchProgram = nullptr;
    BlendFunc _batchBlend;
    std::size_t _batchFirstVertex = 0, _batchFirstIndex = 0;
    bool _batchUntinted = true;
    bool _batchOpaqueVertices = true;

    // The occluders' batches, built as the frame ends: (texture's place, occluder) in drawing
    // order, and the batch being built.
    std::vector<std::pair<std::size_t, std::size_t>> _passOrder;
    std::vector<Vertex> _passVertices;
    std::vector<float> _passDepths;
    std::vector<std::uint16_t> _passIndices;

    std::vector<StencilState> _stencilStack;
    std::vector<Rect> _scissorStack;
    int _drawCalls = 0;
    int _drawCallsLastFrame = 0;
    bool _reportedBadIndices = false, _reportedBadMesh = false;
};

// Draws nothing; counts what the GL backend would have sent. Used headless and in tests.
class NullRenderer : public Renderer {
public:
    void drawNode(const Node&, const AffineTransform&) override { ++_drawnThisFrame; }
    long drawnThisFrame() const { return _drawnThisFrame; }

protected:
    void onBeginFrame() override { _drawnThisFrame = 0; }
    void applyDepthTest(DepthTest) override {}
    void submitBatch(const Batch&) override {}
    void submitMesh(const MeshCommand&, float) override {}
    void applyStencilState(const StencilState&) override {}
    void applyScissor(const Rect*) override {}

private:
    long _drawnThisFrame = 0;
};

} // namespace engine
