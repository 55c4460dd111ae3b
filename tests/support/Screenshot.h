#pragma once

#include "support/EngineTest.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/GLWindow.h"
#include "engine/platform/Image.h"
#include "engine/render/GLRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::testing {

// Everything drawn in a test is drawn for real: an offscreen GL ES window of the given pixel
// size shows the given design size (fitted by width). Skips, saying why, when this machine can
// make no GL context.
class OffscreenTest : public EngineTest {
protected:
    OffscreenTest(Size windowPixels, Size design) : _windowPixels(windowPixels), _design(design) {}

    void SetUp() override
    {
        EngineTest::SetUp();
        GLWindow::Options options;
        options.offscreen = true;
        options.width = static_cast<int>(_windowPixels.width);
        options.height = static_cast<int>(_windowPixels.height);
        window = GLWindow::create(options);
        if (!window) GTEST_SKIP() << "no OpenGL ES context can be made here (SDL offscreen video driver)";
        auto owned = std::make_unique<GLRenderer>();
        renderer = owned.get();
        director->setRenderer(std::move(owned));
        director->setFrameSize(window->getDrawableSize());
        director->setDesignResolutionSize(_design);
        renderer->setViewport(window->getDrawableSize(), director->getVisibleSize());
    }

    void TearDown() override
    {
        renderer = nullptr;
        EngineTest::TearDown(); // drops the renderer while its context is still current
        window.reset();
    }

    // Runs `frames` frames and returns the last one as it was drawn.
    RefPtr<Image> capture(int frames = 1)
    {
        step(frames);
        const Size pixels = window->getDrawableSize();
        const std::vector<std::uint8_t> rgba = renderer->readPixels();
        RefPtr<Image> image = new Image();
        image->release();
        image->initWithRawData(rgba.data(), static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        return image;
    }

    std::unique_ptr<GLWindow> window;
    GLRenderer* renderer = nullptr;

private:
    Size _windowPixels, _design;
};

// Compares `actual` with tests/visual/reference/<name>.png. A pixel differs when one of its
// channels is off by more than `channelTolerance`; the images match while no more than
// `maxDifferentPixels` differ (rasterisers disagree on a few edge pixels). On a mismatch the
// actual image and a difference image (differing pixels red over a dimmed copy) are written to
// visual-output/ in the working folder. REEFA_UPDATE_REFERENCES=1 rewrites the reference.
inline ::testing::AssertionResult matchesReference(const Image& actual, const std::string& name,
                                                   int channelTolerance = 24, long maxDifferentPixels = 40)
{
    const std::string reference = std::string(REEFA_SOURCE_ROOT) + "/tests/visual/reference/" + name + ".png";
    const char* update = std::getenv("REEFA_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        if (!actual.saveToFile(reference)) return ::testing::AssertionFailure() << "cannot write " << reference;
        return ::testing::AssertionSuccess() << "reference rewritten";
    }
    std::filesystem::create_directories("visual-output");
    const std::string actualPath = std::filesystem::absolute("visual-output/" + name + ".actual.png").string();
    const std::string diffPath = std::filesystem::absolute("visual-output/" + name + ".diff.png").string();

    Image expected;
    if (!FileUtils::getInstance()->isFileExist(reference) || !expected.initWithImageFile(reference)) {
        actual.saveToFile(actualPath);
        return ::testing::AssertionFailure() << "no reference " << reference << "; the actual image is " << actualPath
                                             << " (REEFA_UPDATE_REFERENCES=1 makes it the reference)";
    }
    if (expected.getWidth() != actual.getWidth() || expected.getHeight() != actual.getHeight()) {
        actual.saveToFile(actualPath);
        return ::testing::AssertionFailure() << name << ": size " << actual.getWidth() << "x" << actual.getHeight()
                                             << ", reference " << expected.getWidth() << "x" << expected.getHeight();
    }
    const Bytes& a = actual.getData();
    const Bytes& e = expected.getData();
    Bytes diff(a.size());
    long different = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i + c]) - int(e[i + c])));
        const bool bad = worst > channelTolerance;
        different += bad;
        diff[i] = bad ? 255 : a[i] / 4;
        diff[i + 1] = bad ? 0 : a[i + 1] / 4;
        diff[i + 2] = bad ? 0 : a[i + 2] / 4;
        diff[i + 3] = 255;
    }
    if (different <= maxDifferentPixels) return ::testing::AssertionSuccess();
    actual.saveToFile(actualPath);
    Image diffImage;
    diffImage.initWithRawData(diff.data(), actual.getWidth(), actual.getHeight());
    diffImage.saveToFile(diffPath);
    return ::testing::AssertionFailure() << name << ": " << different << " pixels differ from " << reference
                                         << "; actual " << actualPath << ", difference " << diffPath;
}

} // namespace engine::testing
