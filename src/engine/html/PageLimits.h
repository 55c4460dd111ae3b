#pragma once

#include <string>

namespace engine::html {

// Whether litehtml can lay a page out in good time. Its time, memory and stack grow faster
// than the depth to which elements nest (a page of 50,000 nested blocks overflows the stack),
// and every table inside a table cell doubles the work again: such a page, hostile or broken,
// is refused instead of hanging or crashing the program. Counted on the text before any
// parsing, in one pass: empty elements (br, img, ...) and the elements whose end tag a page may
// leave out (p, li, td, ...) do not count, nor do comments, scripts and styles.
constexpr int kMaxNesting = 256;
constexpr int kMaxTableNesting = 8;

bool isWithinLimits(const std::string& html);

} // namespace engine::html
