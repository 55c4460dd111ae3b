#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Text, number and money helpers shared by the scenes. Main thread only.
class Utils {
public:
    // Where avatar pictures are cached, inside the writable folder.
    static constexpr const char* kAvatarFolder = "reefa_ava/";

    // The short money text shown on every balance: up to 999 (negatives included) in full,
    // else at most two decimals and a suffix K, M or B ("1.5K", "1.23M", "2.5B"). 999999 gives
    // "1000K": the suffix is chosen before rounding.
    static std::string checkDisplayMoney(int64_t value);

    static bool hasEnding(const std::string& text, const std::string& suffix);
    // Every backslash followed by "n" becomes a line break.
    static std::string breakLine(const std::string& text);
    // `text` when it has at most n + 1 bytes, else its first n + 1 bytes and "...". A cut that
    // would fall inside a multi-byte character moves back to that character's first byte.
    static std::string stringFirst(const std::string& text, int n);
    // The size of a label showing `text` in that font file and size, in points.
    static engine::Size sizeWithFont(const std::string& text, const std::string& font, float size);
    // The longest prefix of `text` that, with "..." after it, fits in maxWidth points; "..." is
    // appended when the text was cut. Whole characters only: a multi-byte character is kept or
    // dropped entirely.
    static std::string checkLengthOfString(const std::string& text, const std::string& font, float size,
                                           float maxWidth);
    // The same fitting with any measure of a text's width in points.
    static std::string checkLengthOfString(const std::string& text, float maxWidth,
                                           const std::function<float(const std::string&)>& width);
    // Every byte followed by one space: "abc" gives "a b c ".
    static std::string iterlaceOfString(const std::string& text);
    // The pieces between separators, in order; empty pieces between two separators are kept,
    // a trailing empty piece is not.
    static std::vector<std::string> splitString(const std::string& text, char separator);
    static bool isContainVector(const std::vector<std::string>& list, const std::string& text);
    static bool numberInArray(int value, const std::vector<int>& list);
    static std::string getStringLanguage();
    // Shows the picture at `address` in `sprite`, scaled to size * 100 points wide, once it has
    // been downloaded (or found in the avatar cache). Addresses shorter than two characters and
    // failed downloads leave the sprite as it was. The sprite is kept alive until then.
    static void loadAvatar(engine::Sprite* sprite, float size, const std::string& address);
};
