/*
 * Feeds font descriptions, held in strings, to BitmapFont::parse and checks what can be looked up
 * afterwards. A good text gives a font with glyphs, kerning and page paths; a bad one gives an
 * empty result and a reason in the error string. No file is opened, so the page image need not
 * exist.
 */
#include "engine/scene/BitmapFont.h"

#include <gtest/gtest.h>

#include <string>

using engine::BitmapFont;

namespace {

// Both header lines end in a newline so that the cases can be put together by plain concatenation.
const std::string kCommon = "common lineHeight=32 base=26 scaleW=128 scaleH=64 pages=1 packed=0\n";
const std::string kPage = "page id=0 file=\"digits.png\"\n";

} // namespace

TEST(BitmapFont, ReadsGlyphsKerningAndPagesOfTheTextFormat)
{
    std::string error;
    const auto font = BitmapFont::parse("info face=\"Digits\" size=32\n" + kCommon + kPage +
                                            "chars count=2\n"
                                            "char id=48 x=2 y=3 width=20 height=28 xoffset=1 yoffset=-2 xadvance=22 page=0 chnl=15\n"
                                            "char id=7898 x=30 y=3 width=18 height=30 xoffset=0 yoffset=0 xadvance=19 page=0\n"
                                            "kerning first=48 second=7898 amount=-3\n",
                                        "fonts/", &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->getLineHeight(), 32);
    EXPECT_EQ(font->getBase(), 26);
    // The folder passed to parse is put in front of the page's file name as it stands, slash
    // included.
    EXPECT_EQ(font->getPageFiles(), std::vector<std::string>{"fonts/digits.png"});
    const BitmapFont::Glyph* zero = font->getGlyph(U'0');
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->width, 20);
    EXPECT_EQ(zero->yoffset, -2);
    // U+1EDA is 7898 in decimal, the second character id above; it lies well outside a single
    // byte.
    EXPECT_TRUE(font->getGlyph(U'\u1EDA'));
    EXPECT_FALSE(font->getGlyph(U'A'));
    EXPECT_EQ(font->getKerning(U'0', U'\u1EDA'), -3);
    // Kerning belongs to an ordered pair: the reverse order has no entry and gives 0.
    EXPECT_EQ(font->getKerning(U'\u1EDA', U'0'), 0);
}

TEST(BitmapFont, MalformedFilesAreRefusedWithAReason)
{
    const std::pair<const char*, std::string> cases[] = {
        {"binary", "BMF\x03"},
        {"XML", "<?xml version=\"1.0\"?><font/>"},
        {"no common line", kPage},
        {"no page", kCommon},
        {"a page without a file", kCommon + "page id=0\n"},
        // A page id is one byte in BMFont; this one asked for 4 billion page names (the font
        // fuzzer's 9 GB allocation).
        {"a page id past 255", kCommon + "page id=444444444 file=\"a.png\"\n"},
        {"a character on a page not listed", kCommon + kPage + "char id=65 page=1\n"},
    };
    for (const auto& [what, text] : cases) {
        std::string error;
        EXPECT_FALSE(BitmapFont::parse(text, "", &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}
