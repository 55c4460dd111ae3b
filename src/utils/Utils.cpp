/*
 * Formats money, cuts and splits text, and puts downloaded avatars into sprites. The cutting
 * helpers step over UTF-8 characters through the small functions at the top, so that a cut falls
 * between characters. The fitting works with any width function, and the font version passes
 * sizeWithFont as that function. Nothing here keeps state between calls.
 */
#include "utils/Utils.h"

#include "web/CrossPromotion.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace {

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx; a first byte or plain
// ASCII never does.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Moves a cut at byte `cut` back to the first byte of the character it would split.
std::size_t characterStart(const std::string& text, std::size_t cut)
{
    while (cut > 0 && cut < text.size() && isContinuationByte(text[cut])) --cut;
    return cut;
}

// The end of the character that starts at byte `start`.
std::size_t characterEnd(const std::string& text, std::size_t start)
{
    std::size_t end = start + 1;
    while (end < text.size() && isContinuationByte(text[end])) ++end;
    return end;
}

} // namespace

std::string Utils::checkDisplayMoney(int64_t value)
{
    char text[64];
    if (value <= 999) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return text;
    }
    static const char* const kSuffixes[] = {"", "K", "M", "B"};
    int suffix = 0;
    double x = static_cast<double>(value);
    do {
        suffix = std::min(suffix + 1, 3);
        x /= 1000;
    } while (x >= 1000);

    std::snprintf(text, sizeof text, "%.2f", x);
    std::string shown = text;
    // Two decimals are always present here: 2000 gives "2.00" and loses three characters for "2K",
    // 1500 gives "1.50" and loses one for "1.5K", and 1230 stays whole as "1.23K".
    if (hasEnding(shown, "00")) {
        shown.erase(shown.size() - 3);
    } else if (hasEnding(shown, "0")) {
        shown.erase(shown.size() - 1);
    }
    return shown + kSuffixes[suffix];
}

bool Utils::hasEnding(const std::string& text, const std::string& suffix)
{
    // The size test comes first because the subtraction after it would wrap round for a shorter
    // text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Utils::breakLine(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string Utils::stringFirst(const std::string& text, int n)
{
    // An n below -1 counts as zero bytes. With n = 4, "abcdefg" keeps five bytes and gives
    // "abcde...".
    const std::size_t keep = static_cast<std::size_t>(std::max(n + 1, 0));
    if (text.size() <= keep) return text;
    return text.substr(0, characterStart(text, keep)) + "...";
}

std::string Utils::checkLengthOfString(const std::string& text, const std::string& font, float size, float maxWidth)
{
    return checkLengthOfString(text, maxWidth,
                               [&](const std::string& piece) { return sizeWithFont(piece, font, size).width; });
}

std::string Utils::checkLengthOfString(const std::string& text, float maxWidth,
                                       const std::function<float(const std::string&)>& width)
{
    // Space for the dots is reserved from the start. With characters 10 points wide, dots of 30
    // and a limit of 100, the room is 70: seven characters stay whole, eight become seven and
    // "...".
    const float room = maxWidth - width("...");
    std::size_t kept = 0;
    while (kept < text.size()) {
        const std::size_t next = characterEnd(text, kept);
        if (width(text.substr(0, next)) > room) break;
        kept = next;
    }
    return kept < text.size() ? text.substr(0, kept) + "..." : text;
}

std::string Utils::iterlaceOfString(const std::string& text)
{
    std::string result;
    result.reserve(text.size() * 2);
    for (char byte : text) {
        result += byte;
        result += ' ';
    }
    return result;
}

std::vector<std::string> Utils::splitString(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // A separator at the very end puts `start` at the size and ends the loop: splitting "a++b+" at
    // "+" gives "a", "" and "b". An empty text gives no pieces.
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool Utils::isContainVector(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool Utils::numberInArray(int value, const std::vector<int>& list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Utils::getStringLanguage() { return "vn"; }

engine::Size Utils::sizeWithFont(const std::string& text, const std::string& font, float size)
{
    return engine::Label::createWithTTF(text, font, size)->getContentSize();
}

void Utils::loadAvatar(engine::Sprite* sprite, float size, const std::string& address)
{
    if (address.size() < 2) return;
    crosspromotion::loadImage(
        address,
        [sprite, size](bool success, const std::string& path) {
            if (!success) return;
            engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
            // A width of zero would make the scale below a division by zero.
            if (!texture || texture->getPixelsWide() == 0) return;
            sprite->setTexture(texture);
            // With size 1, a picture 200 pixels wide gets scale 0.5 and shows 100 points wide.
            sprite->setScale(size * 100 / static_cast<float>(texture->getPixelsWide()));
        },
        true, kAvatarFolder, true, sprite);
}
