/*
 * Builds HTML pages by repeating small fragments and checks the yes or no that isWithinLimits
 * gives for each. One table drives the whole test: the boundary rows are sized from kMaxNesting
 * and kMaxTableNesting, so they move with the constants, while the other rows hold long markup
 * that must not add up to depth.
 */
#include "engine/html/PageLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::html::isWithinLimits;
using engine::html::kMaxNesting;
using engine::html::kMaxTableNesting;

namespace {

// A count of zero or less yields an empty string.
std::string repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

} // namespace

TEST(PageLimitsTest, RefusesOnlyPagesNestedPastTheLimits)
{
    struct Case {
        const char* what;
        std::string html;
        bool within;
    };
    // An end tag has to bring the depth back down, or 5000 closed blocks in a row would be
    // refused. List items and paragraphs without end tags must not pile up either, and tags inside
    // comments, scripts and styles are plain text.
    const std::vector<Case> cases{
        {"a plain page", "<!doctype html><html><body><h1>a</h1><p>b <b>c</b></p></body></html>", true},
        {"blocks at the limit", repeat("<div>", kMaxNesting) + "x", true},
        {"one block past it", repeat("<div>", kMaxNesting + 1) + "x", false},
        {"in any case", repeat("<DIV class=a>", kMaxNesting + 1), false},
        {"closed blocks one after another", repeat("<div><span>x</span></div>", 5000), true},
        {"tables in cells at the limit", repeat("<table><tr><td>", kMaxTableNesting) + "x", true},
        {"one table past it", repeat("<table><tr><td>", kMaxTableNesting + 1) + "x", false},
        {"tables one after another", repeat("<table><tr><td>x</td></tr></table>", 100), true},
        {"end tags a page may leave out", "<ul>" + repeat("<li>item<p>text<br><img src=a.png>", 2000) + "</ul>", true},
        {"empty elements written closed", repeat("<div/>", 1000), true},
        {"markup in comments", "<!--" + repeat("<div>", 1000) + "-->x", true},
        {"markup in scripts and styles",
         "<script>" + repeat("<div>", 1000) + "</SCRIPT><style>" + repeat("<b>", 1000) + "</style>", true},
        {"text with angle brackets", repeat("a < b and c <> d ", 1000), true},
        {"stray end tags", repeat("</div>", 1000) + repeat("<div>", kMaxNesting), true},
    };
    for (const Case& c : cases) EXPECT_EQ(isWithinLimits(c.html), c.within) << c.what;
}
