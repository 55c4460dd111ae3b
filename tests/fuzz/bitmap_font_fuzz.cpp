// Bitmap font descriptions (BMFont text): no input may crash or hang the reader, and a font it
// accepts answers for any character.

#include "engine/scene/BitmapFont.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto font = engine::BitmapFont::parse(std::string(reinterpret_cast<const char*>(data), size), "fonts/", &error);
    if (!font) return 0;
    for (char32_t c : {U'0', U'A', U'\0', U'\U0010FFFF'}) {
        font->getGlyph(c);
        font->getKerning(c, U'1');
    }
    return 0;
}
