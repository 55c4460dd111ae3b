/*
 * Maps names to textures and holds a reference to each, so a picture is decoded on its first
 * addImage() and found in the map afterwards. The key is the name as given, not the resolved path,
 * and addTexture() shares the same key space.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    if (auto it = _textures.find(name); it != _textures.end()) return it->second.get();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    RefPtr<Image> image = new Image();
    image->release(); // the RefPtr holds the only reference
    if (path.empty() || !image->initWithImageFile(path)) {
        // A failure is not cached: each later call tries the file again, but insert() succeeds
        // only once per name, so the log stays short.
        if (_reportedMissing.insert(name).second) logError("cannot load the image \"" + name + "\"");
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(*image);
    if (!texture) return nullptr;
    _textures[name] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (texture) _textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { _textures.erase(key); }

void TextureCache::removeUnusedTextures()
{
    // A count of 1 is the cache's own reference. erase() returns the next iterator, which keeps
    // the loop valid.
    for (auto it = _textures.begin(); it != _textures.end();)
        it = it->second->getReferenceCount() == 1 ? _textures.erase(it) : std::next(it);
}

void TextureCache::removeAllTextures() { _textures.clear(); }

} // namespace engine
