/*
 * Scans lower-cased HTML for tags and keeps two running counts, open elements and open tables,
 * refusing the page as soon as either passes its limit. It only estimates the nesting: tags are
 * not matched by name, so an end tag that counts lowers the depth whichever element it closes.
 */
#include "engine/html/PageLimits.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace engine::html {

namespace {

// Elements that hold nothing, and those a page may leave open (the parser closes them itself).
constexpr std::array<std::string_view, 33> kUncounted{
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track",
    "wbr", "html", "head", "body", "p", "li", "dt", "dd", "tr", "td", "th", "thead", "tbody", "tfoot",
    "option", "optgroup", "caption", "colgroup", "rt", "rp"};

bool counts(std::string_view name)
{
    return std::find(kUncounted.begin(), kUncounted.end(), name) == kUncounted.end();
}

} // namespace

bool isWithinLimits(const std::string& html)
{
    std::string text(html);
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    int depth = 0, tables = 0;
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i)) {
        if (text.compare(i, 4, "<!--") == 0) {
            // An unclosed comment gives npos, and the next search from there ends the scan.
            i = text.find("-->", i + 4);
            continue;
        }
        const bool closing = i + 1 < text.size() && text[i + 1] == '/';
        // Skips "<" or "</" to reach the name.
        std::size_t nameEnd = i + (closing ? 2 : 1);
        const std::size_t nameStart = nameEnd;
        while (nameEnd < text.size() && std::isalnum(static_cast<unsigned char>(text[nameEnd]))) ++nameEnd;
        const std::string_view name(text.data() + nameStart, nameEnd - nameStart);
        const std::size_t end = text.find('>', nameEnd);
        // A tag cut off by the end of the text is not counted.
        if (end == std::string::npos) break;
        i = end + 1;
        if (name.empty() || !counts(name)) continue; // "<!doctype ...>", "a < b", or a tag that does not count
        if (closing) {
            // Stray end tags stop at 0, so they cannot offset elements opened later.
            depth = std::max(0, depth - 1);
            if (name == "table") tables = std::max(0, tables - 1);
            continue;
        }
        if (name == "script" || name == "style") {
            // What they hold is not markup.
            i = text.find("</" + std::string(name), i);
            continue;
        }
        if (text[end - 1] == '/') continue; // "<x/>"
        ++depth;
        if (name == "table") ++tables;
        // Depth 256 passes and 257 is refused; likewise the ninth table inside eight others. A
        // table adds to both counts.
        if (depth > kMaxNesting || tables > kMaxTableNesting) return false;
    }
    return true;
}

} // namespace engine::html
