#include "engine/platform/Clipboard.h"

#include <SDL.h>

namespace engine {

namespace {
std::string& ownClipboard()
{
    static std::string text;
    return text;
}

// SDL's offscreen driver keeps no clipboard of its own, and without video there is none.
bool desktopHasClipboard()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen";
}
} // namespace

std::string Clipboard::getText()
{
    if (!desktopHasClipboard()) return ownClipboard();
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void Clipboard::setText(const std::string& utf8)
{
    if (desktopHasClipboard()) SDL_SetClipboardText(utf8.c_str());
    else ownClipboard() = utf8;
}

} // namespace engine
