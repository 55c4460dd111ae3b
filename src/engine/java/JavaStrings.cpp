/*
 * Converts texts between Java's UTF-16 and native UTF-8, one code point at a time. Java strings
 * are copied out as UTF-16 units and then encoded; native texts are decoded, split into units and
 * handed to NewString with their length, so embedded zeros survive both ways.
 */
#include "engine/java/JavaStrings.h"

#include "engine/base/Unicode.h"

namespace engine::java {
namespace {

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // Splits a code point above U+FFFF into two surrogates: U+1F600 leaves 0xF600, whose upper
        // bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::string utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bounds check comes before the look-ahead, since a text may end in a high surrogate.
        // A full pair takes two units, hence the extra step of i.
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        appendUtf8(out, c); // an unpaired surrogate becomes U+FFFD
    }
    return out;
}

std::u16string utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    // The loop has no increment of its own: decodeUtf8() moves i past the bytes it read.
    for (std::size_t i = 0; i < text.size();) appendUtf16(out, decodeUtf8(text, i));
    return out;
}

} // namespace

std::string toString(JNIEnv* env, jstring value)
{
    if (!value) return {};
    std::u16string text(static_cast<std::size_t>(env->GetStringLength(value)), u'\0');
    // The cast below is valid only while both types have the same size.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(value, 0, static_cast<jsize>(text.size()), reinterpret_cast<jchar*>(text.data()));
    return utf16ToUtf8(text);
}

std::vector<std::string> toStrings(JNIEnv* env, jobjectArray values)
{
    std::vector<std::string> texts;
    if (!values) return texts;
    const jsize count = env->GetArrayLength(values);
    texts.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(values, i));
        texts.push_back(toString(env, element));
        // Freed at each turn, or a long array could fill the local reference table.
        env->DeleteLocalRef(element);
    }
    return texts;
}

jstring newString(JNIEnv* env, const std::string& text)
{
    const std::u16string utf16 = utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

} // namespace engine::java
