#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace engine {

class GLRenderer;

// Pictures of the screen taken in the middle of a run (a scripted "screenshot" step, the
// tour): a request names a PNG file, and the backend that draws saves the next frame it draws
// into it, before the frame is shown. A backend that draws nothing refuses every request.
// Main thread only.
class ScreenCapture {
public:
    // Told once, after the frame was saved (`saved`) or could not be (`why` says why).
    using Done = std::function<void(bool saved, const std::string& why)>;

    // Asks for the next drawn frame in `path`; a request not yet served is replaced, and told
    // that it was not saved.
    static void request(const std::string& path, Done done);
    static bool isRequested();

    // Backends, after drawing a frame: the frame in the viewport of `pixels` goes to the file
    // asked for, if any.
    static void serve(const GLRenderer& renderer, const Size& pixels);
    // Backends that draw nothing: a waiting request is told `why`.
    static void refuse(const std::string& why);

    // Saves what `renderer` has drawn in this frame as a PNG at `path`; false when the file
    // cannot be written (logged).
    static bool save(const GLRenderer& renderer, const Size& pixels, const std::string& path);
};

} // namespace engine
