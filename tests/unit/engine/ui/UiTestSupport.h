#pragma once

#include "support/EngineTest.h"
#include "support/TouchInjector.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

// Widget tests: the engine fixture, a finger, and pictures made in memory so no file is read.
class UiTest : public EngineTest {
protected:
    // A plain texture registered in the texture cache under `name` (a LOCAL picture).
    static Texture2D* addPicture(const std::string& name, int width, int height)
    {
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 255);
        Texture2D* texture = Texture2D::createWithRGBA(pixels.data(), width, height);
        TextureCache::getInstance()->addTexture(texture, name);
        return texture;
    }

    // A frame of a made-up sheet registered under `name` (a PLIST picture).
    static SpriteFrame* addFrame(const std::string& name, int width, int height)
    {
        Texture2D* sheet = addPicture(name + "#sheet", width + 8, height + 8);
        SpriteFrame* frame = SpriteFrame::createWithTexture(sheet, Rect{4, 4, static_cast<float>(width), static_cast<float>(height)});
        SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    TouchInjector finger;
};

// Keeps what reaches the backend: every batch's vertices, and the clipping changes between.
class ClipRecordingRenderer : public Renderer {
public:
    void drawFrame(Node& root)
    {
        batches.clear();
        events.clear();
        beginFrame();
        root.visit(*this, AffineTransform::IDENTITY);
        endFrame();
    }

    std::vector<std::vector<Vertex>> batches;
    // "batch", "scissor", "scissor off", "stencil write", "stencil test", "stencil off".
    std::vector<std::string> events;
    std::vector<Rect> scissors;

protected:
    void submitBatch(const Batch& batch) override
    {
        batches.emplace_back(batch.vertices, batch.vertices + batch.vertexCount);
        events.push_back("batch");
    }
    void submitMesh(const MeshCommand&) override { events.push_back("mesh"); }
    void applyStencilState(const StencilState& state) override
    {
        events.push_back(state.depth == 0 ? "stencil off" : state.writing ? "stencil write" : "stencil test");
    }
    void applyScissor(const Rect* world) override
    {
        events.push_back(world ? "scissor" : "scissor off");
        if (world) scissors.push_back(*world);
    }
};

} // namespace engine::testing
