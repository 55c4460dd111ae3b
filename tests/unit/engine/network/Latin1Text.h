#pragma once

#include <string>

namespace engine::testing {

// All the code points U+0000..U+00FF, UTF-8 encoded: the connector's header bytes travel so.
inline std::string latin1CodePoints()
{
    std::string text;
    for (int c = 0; c < 256; ++c) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

} // namespace engine::testing
