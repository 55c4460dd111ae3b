#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The OpenGL ES 2.0 backend. It needs a current GL context on the calling thread for its whole
// life (make it after the context and destroy it before). Each batch is one glDrawElements.
//
// Textures are uploaded on first use (linear or nearest filtering as the texture asks, clamped
// to the edge) and their memory copy is released; a texture larger than the GPU takes logs
// once and is not drawn. Programs are compiled on first use, and a program that does not
// build logs its compiler output once and draws nothing. The renderer holds what it uploaded
// until nothing else does, and frees the GL objects at the end of that frame. Opaque pictures
// under the normal blend are drawn without blending. Clipping: the stencil buffer gives one
// bit to each nesting level (eight levels).
class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;

    // Colour the design area starts from (default opaque black); the margin starts from the
    // backdrop's.
    void setClearColor(const Color4F& color) { _clearColor = color; }

    // What has been drawn in this frame so far: RGBA rows from top to bottom, width x height of
    // the viewport in pixels, opaque over the default clear colour. Read it before the swap.
    std::vector<std::uint8_t> readPixels() const;
    // Waits until the GPU has drawn everything sent so far (benchmarks).
    void finish() const;
    // Bytes of vertices and indices sent to the GPU in the last finished frame.
    std::size_t getBytesSentLastFrame() const { return _bytesSentLastFrame; }

protected:
    void onBeginFrame() override;
    void onEndFrame() override;
    void applyDepthTest(DepthTest test) override;
    void submitBatch(const Batch& batch) override;
    void submitMesh(const MeshCommand& mesh, float depth) override;
    void applyStencilState(const StencilState& state) override;
    void applyScissor(const Rect* world) override;

private:
    struct Program;
    struct Resources;

    Program* useProgram(ShaderProgram* program, const AffineTransform& transform);
    bool bindTexture(Texture2D* texture);
    void setBlend(const BlendFunc& blend);
    void drawBackdropPicture();
    void setScissorEnabled(bool enabled);
    void releaseUnused();

    std::unique_ptr<Resources> _gl;
    Color4F _clearColor{0, 0, 0, 1};
    float _projection[16] = {};
    BlendFunc _blend;
    bool _scissorOn = false;
    bool _stencilWriting = false;
    float _stencilAlphaThreshold = 1;
    bool _stencilInverted[8] = {};
    std::size_t _bytesSent = 0, _bytesSentLastFrame = 0;
};

} // namespace engine
