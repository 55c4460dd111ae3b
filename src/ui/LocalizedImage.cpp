/*
 * Picks the picture for the current language by putting a suffix before ".png": with language 2,
 * "ok.png" becomes "ok_en.png".
 */
#include "ui/LocalizedImage.h"

#include "state/Settings.h"
#include "utils/Utils.h"

#include "engine/scene/SpriteFrameCache.h"

std::string imageForLanguage(const std::string& name)
{
    static const char* const kSuffixes[] = {"_vn.png", "_en.png", "_cn.png"};
    const std::string extension = ".png";
    if (Settings::language < 1 || Settings::language > 3 || !Utils::hasEnding(name, extension)) return name;
    return name.substr(0, name.size() - extension.size()) + kSuffixes[Settings::language - 1];
}

std::string localizedFrameName(const std::string& name)
{
    const std::string localized = imageForLanguage(name);
    // Falls back to the plain name, so a picture without a version for this language still
    // resolves.
    return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(localized) ? localized : name;
}
