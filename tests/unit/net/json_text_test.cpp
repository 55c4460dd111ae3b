/*
 * Checks which texts JsonText::parse accepts and what it leaves in the caller's document. One test
 * runs a table of texts against the expected verdict, the other parses twice into one document and
 * compares its serialized form after each call.
 */
#include "net/JsonText.h"

#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace {

// nested(2, true) gives "[[]]"; with closed false the text stops after the opening brackets.
std::string nested(int depth, bool closed)
{
    return std::string(depth, '[') + (closed ? std::string(depth, ']') : "");
}

std::string written(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Deep documents end as "does not parse" with the stack untouched: 200,000 levels, far past what
// a recursive parse survives, return at once.
TEST(JsonTextTest, ParsesWhatIsJsonAndRefusesWhatNestsTooDeep)
{
    // The objects case puts "{}" inside kMaxDepth arrays, so the object is level kMaxDepth + 1 and
    // tips it over.
    const struct {
        const char* name;
        std::string text;
        bool parses;
    } cases[] = {
        {"an object", R"({"a":[1,{"b":"c"}]})", true},
        {"a bare array", "[1,2]", true},
        {"as deep as allowed", nested(JsonText::kMaxDepth, true), true},
        {"one level deeper", nested(JsonText::kMaxDepth + 1, true), false},
        {"objects count as levels", std::string(JsonText::kMaxDepth, '[') + "{}" + std::string(JsonText::kMaxDepth, ']'), false},
        {"200,000 levels, closed", nested(200000, true), false},
        {"200,000 levels, never closed", nested(200000, false), false},
        {"not JSON", "hello", false},
        {"empty", "", false},
        {"truncated", R"({"a":)", false},
        {"something after the value", "{} {}", false},
    };
    for (const auto& c : cases) {
        rapidjson::Document document;
        EXPECT_EQ(JsonText::parse(document, c.text), c.parses) << c.name;
    }
}

TEST(JsonTextTest, ReadsOnlyTheTextItIsGivenAndLeavesTheDocumentAsItWasOnFailure)
{
    const std::string text = R"({"a":1}{"b":2})";
    rapidjson::Document document;
    // The first 7 characters are exactly {"a":1}; reading past the view would meet the second
    // object and fail.
    ASSERT_TRUE(JsonText::parse(document, std::string_view(text).substr(0, 7)));
    EXPECT_EQ(written(document), R"({"a":1})");
    // Refused only while kMaxDepth stays below 100.
    EXPECT_FALSE(JsonText::parse(document, nested(100, true)));
    EXPECT_EQ(written(document), R"({"a":1})");
}

} // namespace
