/*
 * Tells whether SDL has a video driver that shows windows, and finds a name for the machine by
 * trying one source after another.
 */
#include "engine/platform/Desktop.h"

#include <SDL.h>

#include <cstring>
#include <fstream>

#include <limits.h>
#include <unistd.h>

namespace engine {

namespace {

std::string trimmed(const std::string& text)
{
    // Blank text returns early, so the second search always finds a character: " ab " gives first
    // 1, last 2 and a length of 2.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

bool Desktop::hasWindowOnScreen()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

std::string Desktop::getMachineName()
{
    std::string model;
    // If the file cannot be opened, model stays empty and the host name is tried.
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), model);
    model = trimmed(model);
    if (!model.empty()) return model;
    // The last byte is kept out of the call and stays zero, so even a truncated name is
    // terminated.
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "desktop";
}

} // namespace engine
