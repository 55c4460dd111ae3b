#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine::testing {

// A renderer that keeps what reaches the backend: every batch with its vertices in draw order,
// and the stencil and scissor changes in between, so tests can check both the geometry and the
// sequence.
class RecordingRenderer : public Renderer {
public:
    struct RecordedBatch {
        Texture2D* texture;
        ShaderProgram* program;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
        std::vector<float> depths; // one per vertex; empty when the frame hides nothing
        // The triangles' corners, three per triangle.
        std::vector<Vertex> triangleCorners() const
        {
            std::vector<Vertex> corners;
            for (std::uint16_t i : indices) corners.push_back(vertices[i]);
            return corners;
        }
        double area() const
        {
            double total = 0;
            const auto corners = triangleCorners();
            for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
                total += std::abs((corners[i + 1].position - corners[i].position).cross(corners[i + 2].position - corners[i].position)) / 2;
            return total;
        }
    };

    // Visits `root` as a frame would, with the identity as parent transform.
    void drawFrame(Node& root)
    {
        batches.clear();
        events.clear();
        scissors.clear();
        beginFrame();
        root.visit(*this, AffineTransform::IDENTITY);
        endFrame();
    }

    std::vector<RecordedBatch> batches;
    // "batch", "mesh", "stencil write 0.5", "stencil write 1 inverted", "stencil test",
    // "stencil off", "scissor", "scissor off", "depth write" (opaque parts), "depth test", "depth off".
    std::vector<std::string> events;
    // The rectangle of every "scissor", in world space.
    std::vector<Rect> scissors;

protected:
    void submitBatch(const Batch& batch) override
    {
        batches.push_back({batch.texture, batch.program,
                           std::vector<Vertex>(batch.vertices, batch.vertices + batch.vertexCount),
                           std::vector<std::uint16_t>(batch.indices, batch.indices + batch.indexCount),
                           batch.depths ? std::vector<float>(batch.depths, batch.depths + batch.vertexCount)
                                        : std::vector<float>{}});
        events.push_back("batch");
    }
    void applyDepthTest(DepthTest test) override
    {
        events.push_back(test == DepthTest::Off ? "depth off" : test == DepthTest::Test ? "depth test" : "depth write");
    }
    void submitMesh(const MeshCommand&, float) override { events.push_back("mesh"); }
    void applyStencilState(const StencilState& state) override
    {
        if (state.depth == 0) events.push_back("stencil off");
        else if (state.writing)
            events.push_back("stencil write " + formatThreshold(state.alphaThreshold) + (state.inverted ? " inverted" : ""));
        else events.push_back("stencil test");
    }
    void applyScissor(const Rect* world) override
    {
        events.push_back(world ? "scissor" : "scissor off");
        if (world) scissors.push_back(*world);
    }

private:
    static std::string formatThreshold(float t)
    {
        std::string s = std::to_string(t);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
};

} // namespace engine::testing
