#include "engine/platform/FileChooser.h"

#include "engine/base/Log.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Process.h"

#include <vector>

namespace engine {

namespace {

FileChooser::Dialog s_dialog;

constexpr const char* kPictureFilter = "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG";

// The first dialog tool found, with the arguments that open its file dialog; empty when none.
std::vector<std::string> dialogCommand()
{
    if (Process::isInPath("zenity")) return {"zenity", "--file-selection", kPictureFilter};
    if (Process::isInPath("yad")) return {"yad", "--file", kPictureFilter};
    return {};
}

std::string askTheDesktop()
{
    if (!Desktop::hasWindowOnScreen()) {
        logInfo("no window to show a file dialog over; nothing chosen");
        return "";
    }
    const std::vector<std::string> command = dialogCommand();
    if (command.empty()) {
        logWarning("no file dialog on this desktop (install zenity or yad); nothing chosen");
        return "";
    }
    const Process::Result result = Process::run(command);
    // Exit status 0 and the path on the first line: chosen. 1: cancelled. Anything else failed.
    if (result.started && result.exitCode != 0 && result.exitCode != 1)
        logWarning(command[0] + " ended with status " + std::to_string(result.exitCode) + "; nothing chosen");
    if (!result.started || result.exitCode != 0) return "";
    std::string path = result.output.substr(0, result.output.find('\n'));
    if (path.empty() || path.front() != '/') return "";
    return path;
}

} // namespace

std::string FileChooser::choosePicture() { return s_dialog ? s_dialog() : askTheDesktop(); }

void FileChooser::setDialog(Dialog dialog) { s_dialog = std::move(dialog); }

} // namespace engine
