#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length in bytes of the valid character that starts at `i`, or 0 when none does.
std::size_t validCharacterAt(const std::string& text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t size = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) size = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) size = 4;
    else return 0;
    if (i + size > text.size()) return 0;
    for (std::size_t k = 1; k < size; ++k)
        if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
    return size;
}

// Bytes of the character at `i`: a broken one counts as a single byte.
std::size_t characterAt(const std::string& text, std::size_t i)
{
    const std::size_t size = validCharacterAt(text, i);
    return size ? size : 1;
}

} // namespace

std::size_t length(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += characterAt(text, i)) ++count;
    return count;
}

std::string prefix(const std::string& text, std::size_t count)
{
    std::size_t i = 0;
    for (; i < text.size() && count > 0; --count) i += characterAt(text, i);
    return text.substr(0, i);
}

void popBack(std::string& text)
{
    if (text.empty()) return;
    std::size_t start = text.size() - 1;
    // Walk back over at most three continuation bytes to the lead byte of the last character.
    while (start > 0 && text.size() - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
    if (validCharacterAt(text, start) != text.size() - start) start = text.size() - 1;
    text.erase(start);
}

std::string sanitize(const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t size = validCharacterAt(text, i);
        if (size) clean.append(text, i, size);
        i += size ? size : 1;
    }
    return clean;
}

} // namespace engine::ui::utf8
