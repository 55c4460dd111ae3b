/*
 * Keeps at most one waiting request in a static slot and answers it through its callback.
 * request() fills the slot; later serve() saves the drawn frame, or refuse() turns the request
 * down. Both empty the slot before calling back, so a callback can ask for another picture at
 * once.
 */
#include "engine/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/render/GLRenderer.h"

#include <utility>

namespace engine {

namespace {

struct Request {
    std::string path;
    ScreenCapture::Done done;
};

Request& pending()
{
    static Request request;
    return request;
}

// The waiting request, which is then no longer waiting.
Request take() { return std::exchange(pending(), Request{}); }

} // namespace

void ScreenCapture::request(const std::string& path, Done done)
{
    // The new request is stored before the old callback runs, so a request made inside that
    // callback replaces this one instead of being overwritten by it.
    Request replaced = take();
    pending() = Request{path, std::move(done)};
    if (replaced.done) replaced.done(false, "another picture was asked for first");
}

// The callback marks the slot as filled, so a request made with an empty Done never counts as
// waiting.
bool ScreenCapture::isRequested() { return static_cast<bool>(pending().done); }

void ScreenCapture::serve(const GLRenderer& renderer, const Size& pixels)
{
    if (!isRequested()) return;
    Request request = take();
    const bool saved = save(renderer, pixels, request.path);
    request.done(saved, saved ? "" : "cannot write " + request.path);
}

void ScreenCapture::refuse(const std::string& why)
{
    if (!isRequested()) return;
    take().done(false, why);
}

bool ScreenCapture::save(const GLRenderer& renderer, const Size& pixels, const std::string& path)
{
    const std::vector<std::uint8_t> rgba = renderer.readPixels();
    Image image;
    if (!image.initWithRawData(rgba.data(), static_cast<int>(pixels.width), static_cast<int>(pixels.height)) ||
        !image.saveToFile(path)) {
        logError("cannot save the screenshot to " + path);
        return false;
    }
    logInfo("screenshot saved to " + path);
    return true;
}

} // namespace engine
