/*
 * Checks the text a request is sent as and the JSON that comes back. On the way out, the UTF-8
 * text is turned into the numbers a JavaScript peer would see and compared with four id
 * characters, a route length, the route and the body. The reply id computed from a request id
 * links the two directions, so long runs of ids are walked to show that none share one. On the way
 * in, replies, pushes and malformed input are judged by the kind, id and body they decode to.
 */
#include "net/MessageFrame.h"

#include "net/JsonText.h"
#include "support/EngineTest.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

using MessageFrameTest = engine::testing::EngineTest;

// Reads the text back the way a JavaScript peer does: UTF-8 into code points.
std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            points.push_back(lead);
            i += 1;
        } else {
            // EXPECT is used because a fatal assertion needs a function that returns void. After a
            // failure the loop still ends: at worst text[i + 1] is the string's terminating null
            // and i += 2 passes the end.
            EXPECT_EQ(lead & 0xE0, 0xC0) << "header bytes take at most two UTF-8 bytes";
            EXPECT_LT(i + 1, text.size());
            // Five bits come from the lead byte and six from the next: 255 travels as C3 BF, and
            // (3 << 6) | 0x3F = 255.
            points.push_back(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            i += 2;
        }
    }
    return points;
}

TEST_F(MessageFrameTest, HeaderBytesTravelAsCodePointsWithZeroBytesSentAs48)
{
    struct Case {
        int32_t id;
        std::vector<uint32_t> header; // the four id characters
        uint32_t replyId;
    };
    // The id goes out high byte first, with 48 in place of a zero byte, and the reply id is those
    // four characters read as one number. For 256 the bytes 0, 0, 1, 0 become 48, 48, 1, 48, which
    // is 0x30300130 = 808452400.
    const Case cases[] = {
        {1, {48, 48, 48, 1}, 808464385u},
        {48, {48, 48, 48, 48}, 0x30303030u},
        {127, {48, 48, 48, 127}, 0x3030307Fu},
        {128, {48, 48, 48, 128}, 0x30303080u},
        {255, {48, 48, 48, 255}, 0x303030FFu},
        {256, {48, 48, 1, 48}, 808452400u},
        {300, {48, 48, 1, 44}, 0x3030012Cu},
        {0x00FF8000, {48, 255, 128, 48}, 0x30FF8030u},
        {INT32_MAX, {127, 255, 255, 255}, 0x7FFFFFFFu},
    };
    for (const Case& c : cases) {
        const std::string text = MessageFrame::encode(c.id, "a.b", "{}");
        std::vector<uint32_t> expected = c.header;
        expected.push_back(3);
        for (char ch : std::string("a.b{}")) expected.push_back(static_cast<uint32_t>(ch));
        EXPECT_EQ(codePoints(text), expected) << "id " << c.id;
        EXPECT_EQ(MessageFrame::convertToResponseId(c.id), c.replyId) << "id " << c.id;
    }
}

// The server hands back a request's id with its zero bytes read as 48, so an id holding a byte
// of 48 would share its reply id with the id that has a zero there (1 and 12289 both came back
// as 808464385). Such ids are skipped: over the ids requests take, reply ids never repeat.
TEST_F(MessageFrameTest, RequestIdsSkipEveryIdWhoseReplyIdAnotherHas)
{
    EXPECT_EQ(MessageFrame::nextRequestId(0), 1);
    EXPECT_EQ(MessageFrame::nextRequestId(47), 49) << "48 reads back as 0's reply id";
    EXPECT_EQ(MessageFrame::nextRequestId(12287), 12544) << "0x3000 to 0x30FF all hold a byte 48";
    // The later starts sit 256 values before a higher byte turns 48, so the walk has to jump a
    // whole block: 0x300000 to 0x30FFFF, and 0x30000000 to 0x30FFFFFF.
    for (int32_t start : {0, 0x2FFF00, 0x2FFFFF00}) {
        std::unordered_map<uint32_t, int32_t> owner;
        int32_t id = start;
        for (int i = 0; i < 100000; ++i) {
            id = MessageFrame::nextRequestId(id);
            const auto [it, fresh] = owner.emplace(MessageFrame::convertToResponseId(id), id);
            ASSERT_TRUE(fresh) << "ids " << it->second << " and " << id << " share a reply id";
        }
    }
}

TEST_F(MessageFrameTest, RouteLengthIsItsByteCountsLowEightBits)
{
    const std::string route(300, 'r');
    const std::string text = MessageFrame::encode(1, route, "{}");
    // Id 1 and length 300 & 0xFF = 44 give characters below 0x80, so byte and character offsets
    // agree: index 4 is the length and byte 5 the first r. The route itself goes out in full.
    EXPECT_EQ(codePoints(text.substr(0, 4 + 2))[4], 300u & 0xFF);
    EXPECT_EQ(text.substr(5), route + "{}");

    const std::string utf8Route = "đ"; // two bytes
    EXPECT_EQ(codePoints(MessageFrame::encode(1, utf8Route, "").substr(0, 5))[4], 2u);
}

TEST_F(MessageFrameTest, DecodesRepliesAndPushes)
{
    using Kind = MessageFrame::Incoming::Kind;
    MessageFrame::Incoming reply = MessageFrame::decode(R"({"id":808464385,"body":{"code":200,"host":"h"}})");
    EXPECT_EQ(reply.kind, Kind::Reply);
    EXPECT_EQ(reply.id, 808464385u);
    ASSERT_NE(reply.body, nullptr);
    EXPECT_EQ(reply.body->toString(), R"({"code":200,"host":"h"})");

    MessageFrame::Incoming push = MessageFrame::decode(R"({"route":"fire","body":{"bullet_id":5,"vx":1.5}})");
    EXPECT_EQ(push.kind, Kind::Push);
    EXPECT_EQ(push.route, "fire");
    ASSERT_NE(push.body, nullptr);
    EXPECT_EQ(push.body->toString(), R"({"bullet_id":5,"vx":1.5})");
}

TEST_F(MessageFrameTest, BadInputIsIgnoredOrDegraded)
{
    using Kind = MessageFrame::Incoming::Kind;
    // The outer object and its body add two levels, so the full nest reaches kMaxDepth + 2 and is
    // refused. The last case cuts two brackets from each end, which brings the total to exactly
    // kMaxDepth, and that still decodes.
    const std::string deep = std::string(JsonText::kMaxDepth, '[') + std::string(JsonText::kMaxDepth, ']');
    struct Case {
        const char* name;
        std::string text;
        Kind kind;
        uint32_t id;
        const char* body; // nullptr: no body
    };
    // An id or a text route decides the kind, and a body that is missing or not an object becomes
    // {}. An id that is text still makes a reply, with id 0, and -1 wraps to 0xFFFFFFFF because
    // the id is unsigned.
    const Case cases[] = {
        {"not JSON", "hello", Kind::Ignored, 0, nullptr},
        {"empty", "", Kind::Ignored, 0, nullptr},
        {"truncated", R"({"route":"fire","body":{)", Kind::Ignored, 0, nullptr},
        {"array", R"([{"route":"fire"}])", Kind::Ignored, 0, nullptr},
        {"number", "42", Kind::Ignored, 0, nullptr},
        {"neither id nor route", R"({"body":{"a":1}})", Kind::Ignored, 0, nullptr},
        {"route not text", R"({"route":5,"body":{"a":1}})", Kind::Ignored, 0, nullptr},
        {"invalid UTF-8", "{\"route\":\"f\xC3\",\"body\":{}}", Kind::Ignored, 0, nullptr},
        {"ends inside a character", "{\"route\":\"f\xE2", Kind::Ignored, 0, nullptr},
        {"encoded surrogate", "{\"route\":\"\xED\xA0\x80\",\"body\":{}}", Kind::Ignored, 0, nullptr},
        {"overlong", "{\"route\":\"\xC0\xAF\",\"body\":{}}", Kind::Ignored, 0, nullptr},
        {"four-byte character kept", "{\"route\":\"\xF0\x9F\x90\x9F\",\"body\":{}}", Kind::Push, 0, "{}"},
        {"too deep", R"({"route":"x","body":{"a":)" + deep + "}}", Kind::Ignored, 0, nullptr},
        {"body missing", R"({"id":808464385})", Kind::Reply, 808464385u, "{}"},
        {"body an array", R"({"route":"fire","body":[1,2]})", Kind::Push, 0, "{}"},
        {"body a text", R"({"route":"fire","body":"x"})", Kind::Push, 0, "{}"},
        {"id a text", R"({"id":"808464385","body":{"code":200}})", Kind::Reply, 0, R"({"code":200})"},
        {"id negative", R"({"id":-1,"body":{}})", Kind::Reply, 0xFFFFFFFFu, "{}"},
        {"just deep enough", R"({"route":"x","body":{"a":)" + deep.substr(2, deep.size() - 4) + "}}", Kind::Push, 0,
         nullptr},
    };
    for (const Case& c : cases) {
        const MessageFrame::Incoming message = MessageFrame::decode(c.text);
        EXPECT_EQ(message.kind, c.kind) << c.name;
        EXPECT_EQ(message.id, c.id) << c.name;
        // An ignored message has a null body, so the kind must be looked at before the pointer is
        // followed. A push listed with a null body simply has its body left uncompared.
        if (c.kind == Kind::Ignored) {
            EXPECT_EQ(message.body, nullptr) << c.name;
        }
        if (c.body) {
            ASSERT_NE(message.body, nullptr) << c.name;
            EXPECT_EQ(message.body->toString(), c.body) << c.name;
        }
    }
}

TEST_F(MessageFrameTest, DecodesAPayloadOfSeveralMegabytes)
{
    std::string text = R"({"route":"new_fish_enter","body":{"fish":[)";
    // An entry takes 49 bytes, so 5 MiB holds about 107000 of them, above the 100000 asked for at
    // the end.
    const std::string fish = R"({"id":"f123456","kind":7,"path":12,"speed":1.25},)";
    while (text.size() < 5 * 1024 * 1024) text += fish;
    // The last entry's trailing comma becomes the closing bracket, since JSON allows no comma
    // before it.
    text.back() = ']';
    text += "}}";
    const MessageFrame::Incoming message = MessageFrame::decode(text);
    ASSERT_EQ(message.kind, MessageFrame::Incoming::Kind::Push);
    EXPECT_GT(message.body->getRoot()["fish"].Size(), 100000u);
}

} // namespace
