/*
 * Covers address parsing and the layered Socket.IO format that runs over Engine.IO. An incoming
 * frame is peeled in steps: parseEnginePacket takes the first digit, parseSocketPacket splits its
 * payload into type, namespace, ack id and data, and parseEvent reads the name and first argument
 * from that data. The tests call each step separately, then encode events and read them back.
 * Malformed input must give an empty result at each parser, and text that is not valid UTF-8 is
 * repaired before sending.
 */
#include "engine/network/SocketIOPacket.h"
#include "engine/network/Url.h"

#include <rapidjson/document.h>

#include "unit/engine/network/Latin1Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace socketio;

TEST(UrlTest, ParsesTheAddressesTheGameUses)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* query;
    };
    // The rows show what is filled in when a part is left out: ws for the scheme, / for the path,
    // and port 80 for http or 443 for wss. The scheme is lowercased, and an IPv6 host is stored
    // without its brackets.
    const Case cases[] = {
        {"127.0.0.1:3014", "ws", "127.0.0.1", 3014, "/", ""},
        {"ws://127.0.0.1:3014", "ws", "127.0.0.1", 3014, "/", ""},
        {"HTTP://game.example:8080/socket.io/?token=a", "http", "game.example", 8080, "/socket.io/", "token=a"},
        {"wss://game.example", "wss", "game.example", 443, "/", ""},
        {"http://game.example?x=1", "http", "game.example", 80, "/", "x=1"},
        {"ws://[::1]:3010/", "ws", "::1", 3010, "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = Url::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(url->query, c.query);
    }
    // The brackets dropped from the host return here, because ::1:3010 would not show where the
    // address ends and the port begins.
    EXPECT_EQ(Url::parse("ws://[::1]:3010")->hostAndPort(), "[::1]:3010");
    // A port must be a whole number from 1 to 65535, so 0, 65536 and 12ab are refused, and so is a
    // colon with nothing after it.
    for (const char* bad : {"", "ws://", "ws://:80", "ftp://host", "host:", "host:0", "host:65536", "host:12ab",
                            "ws://[::1", "ws://[::1]x",
                            // A bracket belongs around an IPv6 address only; these hosts could
                            // not be written back (found by the address fuzzer).
                            "#8[:]0hst:10", "ws://a]b:80", "ws://[a[b]:80", "ws://[::1]]:80"})
        EXPECT_FALSE(Url::parse(bad)) << bad;
}

TEST(SocketIOPacketTest, HandshakeTargetKeepsTheQueryAndDefaultsThePath)
{
    // The second argument becomes the EIO value. The address's own query comes first and the
    // protocol's parameters follow it, so uid=7 survives.
    EXPECT_EQ(handshakeTarget(*Url::parse("ws://h:1"), 4), "/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(handshakeTarget(*Url::parse("ws://h:1/game/?uid=7"), 3), "/game/?uid=7&EIO=3&transport=websocket");
}

TEST(SocketIOPacketTest, EnginePacketsAndTheOpenHandshake)
{
    EXPECT_FALSE(parseEnginePacket(""));
    EXPECT_FALSE(parseEnginePacket("7"));
    EXPECT_FALSE(parseEnginePacket("hello"));
    const auto ping = parseEnginePacket("2");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->type, EngineType::Ping);
    // Only the first digit belongs to the engine layer. From 42["a"] the 4 is removed, and the 2
    // left in front of the payload is the packet type that parseSocketPacket expects.
    EXPECT_EQ(parseEnginePacket("42[\"a\"]")->payload, "2[\"a\"]");

    // The counts compared below equal the numbers in the JSON, so the durations are kept in the
    // unit the server sends.
    const auto open = parseHandshake(
        R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000})");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->sid, "lv_VI97HAXpY6yYWAAAC");
    EXPECT_EQ(open->pingInterval.count(), 300);
    EXPECT_EQ(open->pingTimeout.count(), 200);
    EXPECT_TRUE(open->announcesMaxPayload);
    // Engine.IO 3 (Socket.IO 2) and Engine.IO 4 before Socket.IO 4.4 announce no largest message.
    EXPECT_FALSE(parseHandshake(R"({"sid":"a","upgrades":[],"pingInterval":25000,"pingTimeout":5000})")
                     ->announcesMaxPayload);
    // The session id must be a string and both ping values must be numbers and present. A ping
    // interval of zero is refused as well.
    for (const char* bad : {"", "[]", "{}", R"({"sid":1,"pingInterval":1,"pingTimeout":1})",
                            R"({"sid":"a","pingInterval":"25000","pingTimeout":1})",
                            R"({"sid":"a","pingInterval":0,"pingTimeout":1})", R"({"sid":"a","pingInterval":1})"})
        EXPECT_FALSE(parseHandshake(bad)) << bad;
}

TEST(SocketIOPacketTest, SocketPacketsSplitIntoTheirParts)
{
    struct Case {
        const char* text;
        SocketType type;
        const char* nsp;
        // Lets a plain table hold the optional id; the comparison below maps an absent ackId to
        // the same -1.
        long ackId; // -1: none
        const char* data;
    };
    // After the type digit come an attachment count closed by a dash, for binary types, then a
    // namespace closed by a comma, then the ack id. So 212["ask"] is type 2 with ack id 12, and
    // 51-[...] is type 5 with one attachment. Without a namespace the packet belongs to /.
    const Case cases[] = {
        {"0{\"sid\":\"a\"}", SocketType::Connect, "/", -1, "{\"sid\":\"a\"}"},
        {"1", SocketType::Disconnect, "/", -1, ""},
        {"2[\"message\",\"x\"]", SocketType::Event, "/", -1, "[\"message\",\"x\"]"},
        {"212[\"ask\"]", SocketType::Event, "/", 12, "[\"ask\"]"},
        {"2/admin,[\"x\"]", SocketType::Event, "/admin", -1, "[\"x\"]"},
        {"3/admin,7[]", SocketType::Ack, "/admin", 7, "[]"},
        {"51-[\"up\",{\"_placeholder\":true,\"num\":0}]", SocketType::BinaryEvent, "/", -1,
         "[\"up\",{\"_placeholder\":true,\"num\":0}]"},
        {"4{\"message\":\"Not authorized\"}", SocketType::ConnectError, "/", -1, "{\"message\":\"Not authorized\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto packet = parseSocketPacket(c.text);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->type, c.type);
        EXPECT_EQ(packet->nsp, c.nsp);
        EXPECT_EQ(packet->ackId ? static_cast<long>(*packet->ackId) : -1, c.ackId);
        EXPECT_EQ(packet->data, c.data);
    }
    // A binary event needs both its count and the dash. The last entry is type 2 followed by a
    // 19-digit ack id, which is refused as too long rather than cut down.
    for (const char* bad : {"", "7", "x", "5[\"no count\"]", "51[\"no dash\"]", "21234567890123456789[\"x\"]"})
        EXPECT_FALSE(parseSocketPacket(bad)) << bad;
}

TEST(SocketIOPacketTest, EventsGiveTheirFirstArgumentAsText)
{
    struct Case {
        const char* json;
        const char* name;
        // A std::string, since one expected value begins with a zero byte that would end a C
        // string.
        std::string argument;
    };
    const Case cases[] = {
        {R"(["message","hi"])", "message", "hi"},
        {R"(["message","\u0000\u00ff\"\\"])", "message", std::string("\0\xC3\xBF\"\\", 5)},
        {R"(["message", {"route": "fire", "body": {"a": [1, 2.5]}}])", "message", R"({"route":"fire","body":{"a":[1,2.5]}})"},
        {R"(["message",5,"ignored"])", "message", "5"},
        {R"(["message"])", "message", ""},
        {R"([7,"x"])", "7", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto event = parseEvent(c.json);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->name, c.name);
        EXPECT_EQ(event->firstArgument, c.argument);
    }
    // Well-formed JSON whose 300 nested arrays exceed the depth parseEvent accepts.
    const std::string deep = "[\"message\"," + std::string(300, '[') + std::string(300, ']') + "]";
    // Besides broken JSON, an empty array or a null name is refused, and so is anything that
    // follows the closing bracket.
    for (const std::string& bad : {std::string(""), std::string("[]"), std::string("{}"), std::string("[null]"),
                                   std::string("[\"message\""), std::string("[\"a\"] x"), deep})
        EXPECT_FALSE(parseEvent(bad)) << bad;

    // Socket.IO 3 and later name the socket in the CONNECT; 1 and 2 send it bare.
    EXPECT_TRUE(connectCarriesSocketId(R"({"sid":"wZX3oN0bSVIhsaknAAAI"})"));
    // The sid counts only as a string member of an object; a number or an array element does not.
    for (const char* bare : {"", R"({"sid":7})", R"({"pid":"x"})", R"(["sid"])"})
        EXPECT_FALSE(connectCarriesSocketId(bare)) << bare;

    // The reason is taken from an object's message or from a bare JSON string. Text that is not
    // JSON is passed on as it came, so the caller still has something to report.
    EXPECT_EQ(connectErrorReason(R"({"message":"Not authorized","data":{}})"), "Not authorized");
    EXPECT_EQ(connectErrorReason(R"("Invalid namespace")"), "Invalid namespace");
    EXPECT_EQ(connectErrorReason("garbage"), "garbage");
}

TEST(SocketIOPacketTest, EncodedEventsAreValidJsonThatDecodesToTheSameText)
{
    const std::string everyLatin1 = testing::latin1CodePoints();
    for (const std::string& text : {everyLatin1, std::string("Tiếng Việt: Bắn cá"), std::string("")}) {
        const std::string wire = encodeEvent("message", text);
        // The prefix is engine type 4 followed by socket type 2. It is asserted because the line
        // that parses the event cuts off exactly these two characters.
        ASSERT_EQ(wire.substr(0, 2), "42");
        // No raw control character may reach the wire.
        for (char c : wire) EXPECT_GE(static_cast<unsigned char>(c), 0x20u);
        const auto event = parseEvent(wire.substr(2));
        ASSERT_TRUE(event);
        EXPECT_EQ(event->name, "message");
        EXPECT_EQ(event->firstArgument, text);
    }
    EXPECT_EQ(encodeEvent("message", "a\x80z"), "42[\"message\",\"a\xEF\xBF\xBDz\"]");
}

TEST(SocketIOPacketTest, InvalidUtf8BecomesReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    };
    // A broken sequence gives one replacement per byte: the surrogate ED A0 80 becomes three and
    // F4 90 80 80 becomes four. Valid sequences pass unchanged, and the zero byte in the last row
    // is ordinary text, which is why that row states its length.
    const Case cases[] = {
        {"plain", "plain"},
        {"c\xC3\xA1", "c\xC3\xA1"},                            // á
        {"\xF0\x9F\x90\x9F", "\xF0\x9F\x90\x9F"},              // a fish, four bytes
        {"\x80", fffd},                                        // lone continuation
        {"\xC3", fffd},                                        // cut short
        {"\xC0\xAF", fffd + fffd},                             // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},                  // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},       // above U+10FFFF
        {std::string("\x00\x30", 2), std::string("\x00\x30", 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(toValidUtf8(c.in), c.out);
}

} // namespace
} // namespace engine
