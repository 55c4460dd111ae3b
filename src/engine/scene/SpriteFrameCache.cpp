/*
 * Reads sprite sheets into a table of frames by name. Loading a sheet goes from the property list
 * to its format, then to its texture, and only then through the frame entries, so a sheet that is
 * refused leaves the table as it was. A bad entry is skipped alone and the rest of the sheet still
 * loads. The set of loaded sheets must be kept in step with the table, since a path found in that
 * set is not read again.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FrameOutline.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

SpriteFrameCache* s_cache = nullptr;

// "{{252, 1},{251, 181}}" -> 252 1 251 181: braces and spaces dropped, numbers split on commas.
std::vector<float> numbersOf(const std::string& text)
{
    // Text that is not a number reads as 0, and empty text gives an empty list. A trailing comma
    // counts as one more number: "1,2," gives 1, 2 and 0, so callers that check the count reject
    // it.
    std::string clean;
    for (char c : text)
        if (c != '{' && c != '}' && !std::isspace(static_cast<unsigned char>(c))) clean += c;
    std::vector<float> numbers;
    std::size_t start = 0;
    while (start <= clean.size() && !clean.empty()) {
        const std::size_t comma = clean.find(',', start);
        const std::string part = clean.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        numbers.push_back(std::strtof(part.c_str(), nullptr));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return numbers;
}

// A missing key or a count other than two gives zero. For the original size that is useful:
// SpriteFrame::init takes a zero size to mean the rectangle's own.
Vec2 pointOf(const ValueMap& dict, const char* key)
{
    auto it = dict.find(key);
    const std::vector<float> n = it == dict.end() ? std::vector<float>{} : numbersOf(it->second.asString());
    return n.size() == 2 ? Vec2{n[0], n[1]} : Vec2::ZERO;
}

Size sizeOf(const ValueMap& dict, const char* key)
{
    const Vec2 p = pointOf(dict, key);
    return Size{p.x, p.y};
}

// Unlike pointOf, this tells a missing or malformed value apart from a zero one, and leaves `out`
// untouched when it returns false.
bool rectOf(const ValueMap& dict, const char* key, Rect& out)
{
    auto it = dict.find(key);
    if (it == dict.end()) return false;
    const std::vector<float> n = numbersOf(it->second.asString());
    if (n.size() != 4) return false;
    out = Rect{n[0], n[1], n[2], n[3]};
    return true;
}

bool flagOf(const ValueMap& dict, const char* key)
{
    auto it = dict.find(key);
    return it != dict.end() && it->second.asBool();
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The atlas image named by the metadata, beside the plist; else the plist's own name as .png.
std::string textureNameFor(const std::string& plist, const ValueMap& metadata)
{
    for (const char* key : {"textureFileName", "realTextureFileName"}) {
        auto it = metadata.find(key);
        if (it != metadata.end() && !it->second.asString().empty()) return directoryOf(plist) + it->second.asString();
    }
    const std::size_t dot = plist.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash. "ui/sheet.plist"
    // becomes "ui/sheet.png", while "ui.v2/sheet" keeps its whole name and becomes
    // "ui.v2/sheet.png". Without a slash, npos + 1 wraps to 0, so a dot anywhere in the name
    // counts.
    return (dot == std::string::npos || dot < plist.find_last_of('/') + 1 ? plist : plist.substr(0, dot)) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!s_cache) s_cache = new SpriteFrameCache();
    return s_cache;
}

void SpriteFrameCache::destroyInstance()
{
    // Deleting null does nothing, so this may be called before the cache was ever used; the next
    // getInstance starts with an empty one.
    delete s_cache;
    s_cache = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (_loadedSheets.count(plist)) return true;
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    auto framesIt = root.find("frames");
    if (framesIt == root.end()) {
        logError("sprite sheet \"" + plist + "\" has no frames; nothing added");
        return false;
    }
    // Stands in when the sheet has no metadata. It is a named object because `metadata` below is a
    // reference and needs something that lives as long as the function.
    const ValueMap empty;
    auto metadataIt = root.find("metadata");
    const ValueMap& metadata = metadataIt == root.end() ? empty : metadataIt->second.asValueMap();
    auto formatIt = metadata.find("format");
    // A missing format becomes -1, which the check below turns away like any other unknown format.
    const int format = formatIt == metadata.end() ? -1 : formatIt->second.asInt();
    if (format != 2 && format != 3) {
        logError("sprite sheet \"" + plist + "\" has format " + std::to_string(format) +
                 "; only formats 2 and 3 are read");
        return false;
    }
    const std::string textureName = textureNameFor(plist, metadata);
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) {
        logError("sprite sheet \"" + plist + "\": its texture \"" + textureName + "\" cannot be loaded");
        return false;
    }

    for (const auto& [name, value] : framesIt->second.asValueMap()) {
        const ValueMap& dict = value.asValueMap();
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        if (format == 2) {
            const bool found = rectOf(dict, "frame", rect);
            rotated = flagOf(dict, "rotated");
            offset = pointOf(dict, "offset");
            original = sizeOf(dict, "sourceSize");
            if (!found) rect = Rect::ZERO;
        } else {
            Rect textureRect;
            const bool found = rectOf(dict, "textureRect", textureRect);
            // In format 3 the position comes from textureRect but the size preferably from
            // spriteSize, with the size in textureRect used only when that key is absent.
            const Size trimmed = dict.count("spriteSize") ? sizeOf(dict, "spriteSize") : textureRect.size;
            rect = found ? Rect{textureRect.origin, trimmed} : Rect::ZERO;
            rotated = flagOf(dict, "textureRotated");
            offset = pointOf(dict, "spriteOffset");
            original = sizeOf(dict, "spriteSourceSize");
        }
        // Also catches entries whose rectangle was missing or did not have four numbers, since
        // both branches above turn those into Rect::ZERO.
        if (rect.size.width <= 0 || rect.size.height <= 0) {
            logWarning("sprite sheet \"" + plist + "\": frame \"" + name + "\" has no rectangle; skipped");
            continue;
        }
        // SpriteFrame::create does not check bounds, so it has to happen here, before the outline
        // and interior are worked out for this part of the texture.
        if (!SpriteFrame::liesInside(*texture, rect, rotated)) {
            logWarning("sprite sheet \"" + plist + "\": frame \"" + name + "\" reaches outside its " +
                       std::to_string(texture->getPixelsWide()) + " x " + std::to_string(texture->getPixelsHigh()) +
                       " texture; skipped");
            continue;
        }
        // Created by name and then given the texture: the name lets showsSamePicture compare
        // frames, and the texture spares getTexture a trip to the cache.
        SpriteFrame* frame = SpriteFrame::create(textureName, rect, rotated, offset, original);
        frame->setTexture(texture);
        frame->setOutline(frameOutline(*texture, rect, rotated));
        frame->setInterior(frameInterior(*texture, rect, rotated));
        addSpriteFrame(frame, name);
        if (format == 3) {
            // An alias is another key to the same frame object, not a copy, so a later change to
            // the frame shows under all its names.
            auto aliases = dict.find("aliases");
            if (aliases != dict.end())
                for (const Value& alias : aliases->second.asValueVector()) addSpriteFrame(frame, alias.asString());
        }
    }
    // Recorded only once the sheet has been gone through, so a sheet that failed above is tried
    // again on the next call.
    _loadedSheets.insert(plist);
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _loadedSheets.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // A null frame or an empty name is ignored without a log line.
    if (frame && !name.empty()) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto it = _frames.find(name);
    // The pointer is borrowed from the cache's own reference; a caller that needs the frame beyond
    // a removal or replacement must hold it itself.
    if (it != _frames.end()) return it->second.get();
    // insert reports whether the name was new, which limits the warning to the first miss. Names
    // stay in this set through removeSpriteFrames, so a frame that goes missing again later is not
    // reported twice.
    if (_reportedMissing.insert(name).second) logWarning("no loaded sprite sheet has a frame named \"" + name + "\"");
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Both must be cleared together: if the sheet names stayed, addSpriteFramesWithFile would
    // return true for a sheet whose frames are gone.
    _frames.clear();
    _loadedSheets.clear();
}

} // namespace engine
