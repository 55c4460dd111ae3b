/*
 * Filters addresses by scheme, then passes those accepted to s_opener, or to xdg-open when none is
 * set. s_opener has no lock, so setOpener() and openURL() belong on one thread.
 */
#include "engine/platform/SystemBrowser.h"

#include "engine/base/Log.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Process.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

namespace {

SystemBrowser::Opener s_opener;

bool openWithSystem(const std::string& url)
{
    if (!Desktop::hasWindowOnScreen()) {
        logInfo("no window to open " + url + " from; not opened");
        return false;
    }
    return Process::start({"xdg-open", url});
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    // The size check must come first: std::equal reads prefix.size() characters of text and would
    // run past the end of a shorter one.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower() is undefined for negative values, which bytes above 127 can be.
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
