#include "utils/Utility.h"
#include "utils/Utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// True when `text` is well-formed UTF-8 (what a label can draw).
bool isValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

} // namespace

TEST(Utils, ShortMoneyText)
{
    const struct {
        int64_t value;
        const char* shown;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {-5000, "-5000"}, // negatives are never shortened
        {-999999999, "-999999999"},
        {1000, "1K"},
        {1050, "1.05K"},
        {1100, "1.1K"},
        {1234, "1.23K"},
        {1500, "1.5K"},
        {999999, "1000K"}, // the suffix is chosen before rounding
        {1234567, "1.23M"},
        {2500000000LL, "2.5B"},
        {7000000000000LL, "7B"}, // the suffix stops at B but the division goes on
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::checkDisplayMoney(c.value), c.shown) << c.value;
}

TEST(Utils, StringFirstCutsWholeCharacters)
{
    // "Tiền" is T, i, then the three bytes of "ề", then n.
    const struct {
        const char* text;
        int n;
        const char* cut;
    } cases[] = {
        {"abcdef", 2, "abc..."},
        {"abc", 2, "abc"},
        {"abcd", 2, "abc..."},
        {"Tiền thưởng", 2, "Ti..."},    // 3 bytes would end inside "ề"
        {"Tiền thưởng", 3, "Ti..."},    // 4 bytes still inside it
        {"Tiền thưởng", 4, "Tiề..."},   // 5 bytes end right after it
        {"Tiền", 5, "Tiền"},             // 6 bytes: the whole text fits
        {"ưởng", 0, "..."},              // not even the first character fits
    };
    for (const auto& c : cases) {
        const std::string cut = Utils::stringFirst(c.text, c.n);
        EXPECT_EQ(cut, c.cut) << c.text << " " << c.n;
        EXPECT_TRUE(isValidUtf8(cut)) << c.text << " " << c.n;
    }
}

TEST(Utils, CheckLengthOfStringKeepsWholeCharacters)
{
    // Every character is 10 points wide, so "..." takes 30.
    auto width = [](const std::string& text) {
        float characters = 0;
        for (char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        return characters * 10;
    };
    const struct {
        const char* text;
        float maxWidth;
        const char* fitted;
    } cases[] = {
        {"Tiền thưởng", 60, "Tiề..."},
        {"Tiền thưởng", 55, "Ti..."},
        {"Tiền", 70, "Tiền"},
        {"Tiền", 30, "..."},
        {"", 10, ""},
    };
    for (const auto& c : cases) {
        const std::string fitted = Utils::checkLengthOfString(c.text, c.maxWidth, width);
        EXPECT_EQ(fitted, c.fitted) << c.text << " in " << c.maxWidth;
        EXPECT_TRUE(isValidUtf8(fitted));
    }
}

TEST(Utils, TextHelpers)
{
    EXPECT_EQ(Utils::breakLine("a\\nb"), "a\nb");
    EXPECT_EQ(Utils::breakLine("a\\tb\\"), "a\\tb\\");
    EXPECT_EQ(Utils::iterlaceOfString("abc"), "a b c ");

    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } splits[] = {
        {"lobby.top_rich", {"lobby", "top_rich"}},
        {"a..b", {"a", "", "b"}},
        {"a.b.", {"a", "b"}},
        {"", {}},
    };
    for (const auto& s : splits) EXPECT_EQ(Utils::splitString(s.text, '.'), s.pieces) << s.text;

    EXPECT_TRUE(Utils::hasEnding("avatar.png", ".png"));
    EXPECT_FALSE(Utils::hasEnding("png", ".png"));
    EXPECT_TRUE(Utils::isContainVector({"viettel", "mobifone"}, "mobifone"));
    EXPECT_FALSE(Utils::numberInArray(3, {1, 2}));
}

TEST(Utility, AtoiAndMd5)
{
    EXPECT_EQ(Utility::atoi("-42"), -42);
    EXPECT_EQ(Utility::atoi("2147483647"), 2147483647);
    EXPECT_EQ(Utility::atoi(""), 0);
    // RFC 1321 test suite.
    EXPECT_EQ(md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
}
