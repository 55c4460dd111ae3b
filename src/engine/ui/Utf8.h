#pragma once

#include <cstddef>
#include <string>

namespace engine::ui::utf8 {

// Text helpers that count and cut whole characters (code points) of UTF-8 text, so a limit or
// a deletion never leaves half a character behind.

// Number of characters; a stray byte that starts no valid character counts as one.
std::size_t length(const std::string& text);
// The first `count` characters of `text` (all of it when it is shorter).
std::string prefix(const std::string& text, std::size_t count);
// Removes the last character; nothing happens to an empty text.
void popBack(std::string& text);
// `text` without the bytes that do not form valid UTF-8 characters.
std::string sanitize(const std::string& text);

} // namespace engine::ui::utf8
