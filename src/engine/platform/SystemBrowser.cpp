#include "engine/platform/SystemBrowser.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

namespace {

SystemBrowser::Opener s_opener;

bool windowOnScreen()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool openWithSystem(const std::string& url)
{
    if (!windowOnScreen()) {
        logInfo("no window to open " + url + " from; not opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        logWarning("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool SystemBrowser::isWebAddress(const std::string& url)
{
    for (const char* scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(url, scheme) && url.size() > std::strlen(scheme)) return true;
    }
    return false;
}

bool SystemBrowser::openURL(const std::string& url)
{
    if (!isWebAddress(url)) {
        logWarning("refused to open \"" + url + "\": not an http or https address");
        return false;
    }
    return s_opener ? s_opener(url) : openWithSystem(url);
}

void SystemBrowser::setOpener(Opener opener) { s_opener = std::move(opener); }

} // namespace engine
