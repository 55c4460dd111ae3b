#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrame.h"

#include <string>

namespace engine::ui {

// Where a widget's picture comes from: an image file (through the texture cache and the
// search paths) or a frame of a loaded sprite sheet (by frame name).
enum class TextureResType { LOCAL, PLIST };

// The picture as a sprite frame, or nullptr (the caches log the missing name once).
SpriteFrame* findPicture(const std::string& name, TextureResType type);

// A TrueType setting for `fontName`: that font file when it exists, else the system font.
TTFConfig fontConfig(const std::string& fontName, float fontSize);

} // namespace engine::ui
