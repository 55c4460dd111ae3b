#pragma once

namespace engine::html {

// The style sheet beneath every page's own: what each element looks like when the page says
// nothing (blocks, headings, lists, tables, links, emphasis), in CSS.
extern const char* const kDefaultStyleSheet;

} // namespace engine::html
