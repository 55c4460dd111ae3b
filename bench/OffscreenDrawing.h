#pragma once

#include "engine/Director.h"
#include "engine/platform/GLWindow.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"

#include <memory>

// The director drawing for real: a fresh director whose GL ES renderer draws into an offscreen
// window of width x height pixels that shows the 720 x 1280 design area, fitted by width.
// `window` is null when this machine can make no GL ES context (the benchmark skips). The
// director and the texture cache are emptied before the window goes, so GL objects are freed
// while their context lives and the next benchmark's context loads its own.
struct OffscreenDrawing {
    OffscreenDrawing(int width, int height)
    {
        engine::Director::resetInstance();
        engine::GLWindow::Options options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        window = engine::GLWindow::create(options);
        if (!window) return;
        engine::Director* director = engine::Director::getInstance();
        auto owned = std::make_unique<engine::GLRenderer>();
        renderer = owned.get();
        director->setRenderer(std::move(owned));
        director->setFrameSize(window->getDrawableSize());
        director->setDesignResolutionSize(engine::Size{720, 1280});
        renderer->setViewport(window->getDrawableSize(), director->getVisibleSize());
    }
    ~OffscreenDrawing()
    {
        engine::Director::resetInstance();
        engine::TextureCache::getInstance()->removeAllTextures();
        window.reset();
    }
    OffscreenDrawing(const OffscreenDrawing&) = delete;
    OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;

    std::unique_ptr<engine::GLWindow> window;
    engine::GLRenderer* renderer = nullptr;
};
