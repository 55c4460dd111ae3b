#pragma once

#include <functional>
#include <string>

namespace engine {

// Asks the player to pick a file in the desktop's own dialog: zenity, or yad where zenity is
// missing (both are GTK dialog tools of the Debian desktop), under the tool's own title in the
// desktop's language. The dialog runs as a separate program, started without a shell.
class FileChooser {
public:
    // Blocks until the player answers, so call it from a worker thread: the frames go on
    // meanwhile. Returns the chosen file's absolute path, or the empty text when the player
    // cancelled, when there is no window on screen to show a dialog over (headless and
    // offscreen runs), or when neither tool is installed (logged). Offers PNG and JPEG files.
    static std::string choosePicture();

    // Replaces the dialog (tests): it returns the path or "". An empty function restores the
    // desktop's. Set it before any choosePicture is under way.
    using Dialog = std::function<std::string()>;
    static void setDialog(Dialog dialog);
};

} // namespace engine
