/*
 * Checks the property list writer and reader, first against each other and then the reader alone
 * on XML written by hand. formatPropertyList turns a ValueMap into text, and parsePropertyList
 * turns text into a map, or into nothing plus a reason in the error string. A round trip proves
 * only that the two agree, so the fixed texts are what pin down the format itself.
 */
#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

#include <climits>

using engine::formatPropertyList;
using engine::parsePropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(PropertyList, MapRoundTripsWithKindsAndTextIntact)
{
    // The entries come in groups that a careless writer would blur: the text "12" beside real
    // integers, 2.0 beside whole numbers, an empty text beside an empty list and an empty map. The
    // markup entry holds ]]> and an already escaped &amp;, which must be escaped once more to come
    // back as written.
    ValueMap original{
        {"name", Value("Chúc mừng năm mới — Đăng nhập")},
        {"markup", Value("<a & b> \"q\" 'x' ]]> &amp;")},
        {"spaces", Value("  both ends  ")},
        {"lines", Value("first\nsecond\ttab")},
        {"empty", Value("")},
        {"digits", Value("12")}, // a text that looks like a number stays a text
        {"count", Value(-3)},
        {"max", Value(INT_MAX)},
        {"min", Value(INT_MIN)},
        {"half", Value(0.5)},
        {"tenth", Value(0.1)},
        {"whole", Value(2.0)}, // a real with no fraction must not come back as an integer
        {"tiny", Value(-1.25e-7)},
        {"huge", Value(1e300)},
        {"on", Value(true)},
        {"off", Value(false)},
        {"list", Value(ValueVector{Value("a"), Value(2), Value(ValueVector{Value(3.5)}), Value(ValueMap{})})},
        {"nested", Value(ValueMap{{"deeper", Value(ValueMap{{"k", Value("v")}})}, {"none", Value(ValueVector{})}})},
        {"Khóa tiếng Việt", Value("key text is UTF-8 too")},
    };

    std::string xml = formatPropertyList(original);
    std::string error;
    std::optional<ValueMap> read = parsePropertyList(xml, &error);
    ASSERT_TRUE(read) << error << "\n" << xml;
    EXPECT_EQ(*read, original) << xml;
    // States the kinds outright, so the test does not depend on whether Value's equality tells 2.0
    // from 2.
    EXPECT_EQ((*read)["whole"].getType(), Value::Type::Double);
    EXPECT_EQ((*read)["count"].getType(), Value::Type::Integer);

    EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos) << xml;
    EXPECT_EQ(formatPropertyList(original), xml) << "the same map must always give the same bytes";
}

TEST(PropertyList, FloatIsWrittenAsRealAndNoneIsLeftOut)
{
    // The format has a single element for fractions, so a float comes back as a Double. Narrowing
    // it must give exactly 0.3f again, which holds only if enough digits were written.
    std::optional<ValueMap> read = parsePropertyList(formatPropertyList({{"f", Value(0.3f)}, {"gone", Value()}}));
    ASSERT_TRUE(read);
    // A none value has no element to stand for it, so its key is dropped as well; a key without a
    // value would be refused on reading.
    EXPECT_EQ(read->count("gone"), 0u);
    EXPECT_EQ((*read)["f"].getType(), Value::Type::Double);
    EXPECT_EQ((*read)["f"].asFloat(), 0.3f);
}

TEST(PropertyList, ReadsEveryElementKindAndTheOlderDoctype)
{
    // The key count appears twice on purpose, first with -3 and at the end with 7.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>hero &amp; co</string>
  <key>count</key><integer>-3</integer>
  <key>big</key><integer>4294967296</integer>
  <key>scale</key><real>0.5</real>
  <key>exp</key><real>-1.5E+3</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><string>a</string><integer>2</integer></array>
  <key>blob</key><data>
    AQID
    BA==
  </data>
  <key>when</key><date>2024-05-01T12:00:00Z</date>
  <key>blank</key><string/>
  <key>space</key><string> </string>
  <key>cdata</key><string><![CDATA[<raw>]]></string>
  <key>noList</key><array/>
  <key>noDict</key><dict/>
  <key>count</key><integer>7</integer>
</dict>
</plist>)";
    std::string error;
    std::optional<ValueMap> read = parsePropertyList(xml, &error);
    ASSERT_TRUE(read) << error;
    ValueMap& map = *read;
    EXPECT_EQ(map["name"], Value("hero & co"));
    EXPECT_EQ(map["count"], Value(7)) << "a repeated key keeps its last value";
    // 4294967296 is 2^32, too large for a 32-bit integer, so it is read as a double, which holds
    // it exactly.
    EXPECT_EQ(map["big"], Value(4294967296.0)) << "an integer beyond 32 bits keeps its magnitude";
    EXPECT_EQ(map["scale"], Value(0.5));
    EXPECT_EQ(map["exp"], Value(-1500.0));
    EXPECT_EQ(map["on"], Value(true));
    EXPECT_EQ(map["off"], Value(false));
    EXPECT_EQ(map["list"], Value(ValueVector{Value("a"), Value(2)}));
    // Data is not decoded: its base64 stays a text, with the line breaks and indentation taken
    // out, so AQID and BA== join up.
    EXPECT_EQ(map["blob"], Value("AQIDBA=="));
    // A date has no kind of its own in Value and stays the text it was.
    EXPECT_EQ(map["when"], Value("2024-05-01T12:00:00Z"));
    EXPECT_EQ(map["blank"], Value(""));
    // White space inside a string element is content, even when there is nothing else in it.
    EXPECT_EQ(map["space"], Value(" "));
    EXPECT_EQ(map["cdata"], Value("<raw>"));
    EXPECT_EQ(map["noList"], Value(ValueVector{}));
    EXPECT_EQ(map["noDict"], Value(ValueMap{}));
}

TEST(PropertyList, MalformedInputIsRefusedWithAReason)
{
    const std::string valid = formatPropertyList({{"a", Value(1)}, {"b", Value("text")}});
    // Ten thousand nested arrays, properly closed, so that depth is the sole reason to refuse
    // them. A reader that recursed without a limit could run out of stack instead of returning an
    // error.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<array>";
    for (int i = 0; i < 10000; ++i) deep += "</array>";
    struct Case {
        const char* what;
        std::string text;
    };
    // The cases go from texts that are not XML, through well-formed XML with the wrong structure,
    // to numbers with something left over: 12abc and 1.5.2 must not be read as 12 and 1.5.
    const Case cases[] = {
        {"empty", ""},
        {"not XML", "hello, world"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"binary plist", std::string("bplist00\x01\x02", 10)},
        {"no plist element", "<dict><key>a</key><integer>1</integer></dict>"},
        {"root is an array", "<plist><array/></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><number>1</number></dict></plist>"},
        {"bad integer", "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>"},
        {"empty integer", "<plist><dict><key>a</key><integer/></dict></plist>"},
        {"bad real", "<plist><dict><key>a</key><real>1.5.2</real></dict></plist>"},
        {"bad value deep inside", "<plist><dict><key>a</key><array><dict><key>b</key><foo/></dict></array></dict></plist>"},
        {"absurd nesting", "<plist><dict><key>a</key>" + deep + "</dict></plist>"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by the case before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(parsePropertyList(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PropertyList, TextsKeepEveryByteAndTheirLineEndsInKeysAndValues)
{
    using namespace std::string_literals;
    // The s suffix keeps zero bytes inside the text; a plain literal would end at the first one.
    // XML 1.0 has no way to hold most control characters and turns a raw CR into a line feed, so
    // the writer has to treat these texts specially.
    const std::string texts[] = {
        "a\0b"s, "\0"s, "ends with\0"s, "\0\0\0"s,
        "a\rb", "a\r\nb", "a\n\rb", "\r\n", "\r", "trailing\r\n", "mixed\rcr\nlf\r\ncrlf",
        "\x01\x08\x0b\x0c\x1f\x7f", "tab\there", "&#13; &amp; written out", "]]>",
    };
    for (const std::string& text : texts) {
        // The prefix keeps the key apart from "value" and "list", and from being empty.
        const std::string key = "key " + text;
        // The same text goes in as a map value, as a key and inside a list, so all three ways of
        // writing it are covered.
        std::string xml = formatPropertyList({{"value", Value(text)}, {key, Value(1)}, {"list", Value(ValueVector{Value(text)})}});
        std::string error;
        std::optional<ValueMap> read = parsePropertyList(xml, &error);
        ASSERT_TRUE(read) << error << "\n" << xml;
        EXPECT_EQ((*read)["value"].asString(), text) << xml;
        EXPECT_EQ(read->count(key), 1u) << xml;
        EXPECT_EQ((*read)["list"].asValueVector().at(0).asString(), text) << xml;
    }
}

TEST(PropertyList, LineEndsWrittenRawReadAsXmlSaysAndCharacterReferencesAsTheyName)
{
    // Line ends are folded only where they stand raw. A reference such as &#13; names its
    // character and must survive, otherwise a text with CR could not make the round trip above.
    std::optional<ValueMap> read = parsePropertyList(
        "<plist><dict><key>raw</key><string>a\r\nb\rc</string>"
        "<key>named</key><string>a&#13;&#10;b&#xD;c&#0;d&#x1F600;</string>"
        "<key>split</key><string>a<!-- note -->b<![CDATA[&lt;]]>c</string>"
        "<key>unknown</key><string>&nbsp; &#; &#xZZ; &#1114112; &</string></dict></plist>");
    ASSERT_TRUE(read);
    using namespace std::string_literals;
    EXPECT_EQ((*read)["raw"], Value("a\nb\nc")) << "raw CR and CRLF in a file are line feeds in XML";
    // &#x1F600; becomes the four UTF-8 bytes F0 9F 98 80, and &#0; gives a real zero byte, hence
    // the s suffix.
    EXPECT_EQ((*read)["named"], Value("a\r\nb\rc\0d\xF0\x9F\x98\x80"s));
    // The comment disappears and its neighbours join up. Inside CDATA nothing is decoded, so &lt;
    // stays four characters.
    EXPECT_EQ((*read)["split"], Value("ab&lt;c"));
    // 1114112 is 0x110000, one past the last Unicode code point, so it names no character. Like
    // the other unusable references it is kept rather than failing the whole list.
    EXPECT_EQ((*read)["unknown"], Value("&nbsp; &#; &#xZZ; &#1114112; &")) << "left as written";
}
