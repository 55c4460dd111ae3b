#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Code points to and from UTF-8.

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 bytes of `codePoint`; one that no character can have (above U+10FFFF, or a
// UTF-16 surrogate) is written as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// The character that starts at text[i], moving `i` past it. Bytes that start no valid character
// (a stray or cut sequence, an overlong form, a surrogate) give U+FFFD for their first byte.
char32_t decodeUtf8(const std::string& text, std::size_t& i);

} // namespace engine
