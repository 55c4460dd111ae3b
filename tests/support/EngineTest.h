#pragma once

#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace engine::testing {

// A fresh director per test, a running scene to attach nodes to, frames stepped at a fixed
// 60 fps, and a leak check at the end: every Ref made during the test must be gone once the
// scene is torn down. The view is the game's: a 405 x 720 window showing the 720 x 1280
// design area, so the visible size is 720 x 1280.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr Size kWindow{405, 720};
    static constexpr Size kDesign{720, 1280};

    void SetUp() override
    {
        Director::resetInstance();
        // The built-in programs are made on first use and live for the whole run.
        ShaderProgram::positionColor();
        ShaderProgram::positionTextureColor();
        ShaderProgram::positionTexture();
        ShaderProgram::positionTextureColorAlphaTest();
        _liveAtStart = Ref::liveCount();
        director = Director::getInstance();
        director->setFrameSize(kWindow);
        director->setDesignResolutionSize(kDesign);
        scene = Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        scene = nullptr;
        Director::resetInstance();
        // Caches hold what the test loaded; empty them so the leak check sees only real leaks.
        SpriteFrameCache::destroyInstance();
        TextureCache::getInstance()->removeAllTextures();
        AnimationCache::destroyInstance();
        AutoreleasePool::instance().clear();
        EXPECT_EQ(Ref::liveCount(), _liveAtStart) << "reference-counted objects leaked";
    }

    void step(int frames = 1, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i) director->stepFrame(dt);
    }

    Director* director = nullptr;
    Scene* scene = nullptr;

private:
    long _liveAtStart = 0;
};

} // namespace engine::testing
