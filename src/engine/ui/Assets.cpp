/*
 * Turns a picture name or a font name into something a widget can draw with, leaning on the shared
 * caches and the file search.
 */
#include "engine/ui/Assets.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::ui {

SpriteFrame* findPicture(const std::string& name, TextureResType type)
{
    if (name.empty()) return nullptr;
    if (type == TextureResType::PLIST) return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture) return nullptr;
    // The frame covers the whole texture: a content size of 64 by 32 gives the rectangle (0, 0,
    // 64, 32).
    return SpriteFrame::createWithTexture(texture, Rect{Vec2::ZERO, texture->getContentSize()});
}

TTFConfig fontConfig(const std::string& fontName, float fontSize)
{
    // An empty name goes straight to the fallback without a file check.
    if (!fontName.empty() && FileUtils::getInstance()->isFileExist(fontName)) return TTFConfig{fontName, fontSize};
    // The label knows which face stands in for a missing one.
    return Label::createWithSystemFont("", "", fontSize)->getTTFConfig();
}

} // namespace engine::ui
