#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Textures by file name, decoded once. Main thread only.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file found through FileUtils' search paths. A missing or
    // undecodable file logs once per name and gives nullptr.
    Texture2D* addImage(const std::string& name);
    // Registers a texture made in memory under `key` (replacing any texture of that key).
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    std::unordered_set<std::string> _reportedMissing;
};

} // namespace engine
