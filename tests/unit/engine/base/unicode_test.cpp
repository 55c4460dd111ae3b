/*
 * Checks UTF-8 in both directions: code points are encoded to exact bytes, and byte strings, sound
 * or broken, are decoded to lists of code points.
 */
#include "engine/base/Unicode.h"

#include <gtest/gtest.h>

#include <vector>

using engine::kReplacementCharacter;

TEST(UnicodeTest, CodePointsBecomeUtf8)
{
    // A lone surrogate (0xD800) and a value past U+10FFFF cannot be encoded, so both give the
    // three bytes of U+FFFD. The NUL case builds its string with a length, because a literal would
    // stop at the zero.
    const struct {
        char32_t codePoint;
        std::string bytes;
    } cases[] = {
        {U'a', "a"},
        {U'\0', std::string(1, '\0')},
        {U'ễ', "\xE1\xBB\x85"},
        {U'🐟', "\xF0\x9F\x90\x9F"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out;
        engine::appendUtf8(out, c.codePoint);
        EXPECT_EQ(out, c.bytes) << std::hex << static_cast<unsigned>(c.codePoint);
    }
}

// Every byte is read once; a broken sequence costs one U+FFFD for its first byte and never reads
// past the end.
TEST(UnicodeTest, Utf8BecomesCodePointsAndBrokenBytesBecomeReplacements)
{
    constexpr char32_t R = kReplacementCharacter;
    const struct {
        std::string bytes;
        std::vector<char32_t> codePoints;
    } cases[] = {
        {"cá 🐟", {U'c', U'á', U' ', U'🐟'}},
        {"\xFF" "a", {R, U'a'}},
        {"\xE1\xBB", {R, R}},
        {"\xF0\x9F\x90", {R, R, R}},
        {"\xC0\xAF", {R, R}},         // an overlong "/"
        {"\xED\xA0\x80", {R, R, R}},  // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> decoded;
        // decodeUtf8 moves `i` forward itself; the loop ends only because each call consumes at
        // least one byte.
        for (std::size_t i = 0; i < c.bytes.size();) decoded.push_back(engine::decodeUtf8(c.bytes, i));
        EXPECT_EQ(decoded, c.codePoints) << c.bytes;
    }
}
