#pragma once

#include <string>

namespace engine {

// Appends the UTF-8 form of `codePoint`, which must be at most U+10FFFF; callers that must not
// write U+0000 or a surrogate check for them first.
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace engine
