#pragma once

#include "support/EngineTest.h"
#include "support/RecordingRenderer.h"
#include "support/TouchInjector.h"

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

} // namespace engine::testing
