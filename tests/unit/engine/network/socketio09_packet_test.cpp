/*
 * Pins down the older colon-separated Socket.IO wire format: packets, the handshake reply, request
 * targets and message bodies. Text goes through the parsers and the resulting fields are compared,
 * and encodeMessage output is fed back into parsePacket to show that the two agree. The handshake
 * cases matter to the target cases, because the session id accepted by parseHandshake is the kind
 * of value websocketTarget puts into a path.
 */
#include "engine/network/SocketIO09Packet.h"
#include "engine/network/Url.h"

#include "unit/engine/network/Latin1Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace socketio09;

TEST(SocketIO09PacketTest, PacketsSplitIntoTypeIdEndpointAndData)
{
    struct Case {
        const char* text;
        PacketType type;
        const char* id;
        const char* endpoint;
        const char* data;
    };
    // Only the leading colons separate fields, so a payload may hold more of them. In
    // 5:1+::{"name":"ask"} the type is 5, the id is 1+ with its plus sign kept, the endpoint is
    // empty and the rest is data.
    const Case cases[] = {
        {"1::", PacketType::Connect, "", "", ""},
        {"2::", PacketType::Heartbeat, "", "", ""},
        {"0::", PacketType::Disconnect, "", "", ""},
        {"1::/chat", PacketType::Connect, "", "/chat", ""},
        {"3:::hello: a colon\nand a line", PacketType::Message, "", "", "hello: a colon\nand a line"},
        {"3:::", PacketType::Message, "", "", ""},
        {"4:::{\"a\":1}", PacketType::Json, "", "", "{\"a\":1}"},
        {"5:1+::{\"name\":\"ask\"}", PacketType::Event, "1+", "", "{\"name\":\"ask\"}"},
        {"6:::4+[\"x\"]", PacketType::Ack, "", "", "4+[\"x\"]"},
        {"7:::1+0", PacketType::Error, "", "", "1+0"},
        {"8::", PacketType::Noop, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto packet = parsePacket(c.text);
        // Stops the test here on a refused packet, since the lines below dereference the result.
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->type, c.type);
        EXPECT_EQ(packet->id, c.id);
        EXPECT_EQ(packet->endpoint, c.endpoint);
        EXPECT_EQ(packet->data, c.data);
    }
    // Both separators after the id are required, so 1: is refused while 1:: is a packet. The type
    // is one digit up to 8, and an id is digits with at most a closing plus sign, which rules out
    // a and 1+2.
    for (const char* bad : {"", "1", "1:", "9::", "x::", "3x::", "3:a:", "3:1+2::", "42[\"message\",\"x\"]"})
        EXPECT_FALSE(parsePacket(bad)) << bad;
}

TEST(SocketIO09PacketTest, TheHandshakeNamesASessionSafeInAPathItsHeartbeatAndItsTransports)
{
    const auto handshake = parseHandshake("voW-CUe-y7sMfEJ3OOjM:60:60:websocket,htmlfile,xhr-polling,jsonp-polling");
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->sid, "voW-CUe-y7sMfEJ3OOjM");
    EXPECT_EQ(handshake->heartbeatTimeout, std::chrono::seconds(60));
    EXPECT_TRUE(handshake->offersWebSocket);

    // An empty heartbeat field is accepted and reads as zero seconds. Transport names are matched
    // whole, so websockets does not count as websocket.
    const auto quiet = parseHandshake("a_b.c~d=::60:xhr-polling,websockets");
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->heartbeatTimeout, std::chrono::seconds(0)) << "heartbeats turned off";
    EXPECT_FALSE(quiet->offersWebSocket);

    // The session id ends up in a request path, so a slash, a space or a line break in it refuses
    // the handshake. A timeout that is negative, not a number or as large as 9999999999 does so
    // too, as does a missing transport list.
    for (const char* bad : {"", "sid", "sid:60:60", ":60:60:websocket", "s/d:60:60:websocket", "s d:60:60:websocket",
                            "sid\r\nX:60:60:websocket", "sid:6x:60:websocket", "sid:-1:60:websocket",
                            "sid:9999999999:60:websocket", "<html>Welcome</html>"})
        EXPECT_FALSE(parseHandshake(bad)) << bad;
}

TEST(SocketIO09PacketTest, TheHandshakeAndTheWebSocketLiveUnderTheAddressesPath)
{
    const Url plain = *Url::parse("ws://h:1");
    EXPECT_EQ(handshakeTarget(plain, 1767000000123), "/socket.io/1/?t=1767000000123");
    EXPECT_EQ(websocketTarget(plain, "abc"), "/socket.io/1/websocket/abc");
    // The address's own path replaces the default /socket.io/, and its query is kept: after the t
    // parameter in the handshake, alone in the WebSocket target.
    const Url game = *Url::parse("ws://h:1/game/?uid=7");
    EXPECT_EQ(handshakeTarget(game, 5), "/game/1/?t=5&uid=7");
    EXPECT_EQ(websocketTarget(game, "abc"), "/game/1/websocket/abc?uid=7");
}

TEST(SocketIO09PacketTest, MessagesReadAsTheSocketsMessageHandlerWouldGetThem)
{
    // A JSON string loses its quotes, while an object is written out again without the optional
    // spaces.
    EXPECT_EQ(jsonMessage("\"Cá vàng\""), "Cá vàng");
    EXPECT_EQ(jsonMessage(R"({"route": "fire", "body": {"a": [1, 2.5]}})"), R"({"route":"fire","body":{"a":[1,2.5]}})");
    EXPECT_FALSE(jsonMessage("{"));
    // Balanced and valid JSON, refused for its depth of 300 alone.
    EXPECT_FALSE(jsonMessage(std::string(300, '[') + std::string(300, ']')));

    const auto event = parseEvent(R"({"name":"message","args":["hi",2]})");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "message");
    EXPECT_EQ(event->firstArgument, "hi");
    EXPECT_EQ(parseEvent(R"({"name":"hello","args":[{"a":1}]})")->firstArgument, R"({"a":1})");
    // A missing args list is not an error and gives an empty argument, whereas a missing or
    // non-string name refuses the event.
    EXPECT_EQ(parseEvent(R"({"name":"bare"})")->firstArgument, "");
    for (const char* bad : {"", "[]", R"({"args":["x"]})", R"({"name":5,"args":[]})", "{\"name\":"})
        EXPECT_FALSE(parseEvent(bad)) << bad;

    // The code before the plus sign selects the text, so 1+0 reads as reason 1. Text that is no
    // known code comes back unchanged.
    EXPECT_EQ(errorReason("1+0"), "client not handshaken");
    EXPECT_EQ(errorReason("2"), "unauthorized");
    EXPECT_EQ(errorReason("handshake error"), "handshake error");
}

TEST(SocketIO09PacketTest, AnEncodedMessageReadsBackAsTheSameText)
{
    // This text starts with a zero byte and includes colons and line breaks, so it fails if any
    // step treats the data as a C string or splits it again.
    const std::string everyLatin1 = testing::latin1CodePoints();
    for (const std::string& text : {everyLatin1, std::string("a:b::c\n:::"), std::string("")}) {
        const std::string wire = encodeMessage(text);
        const auto packet = parsePacket(wire);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->type, PacketType::Message);
        EXPECT_EQ(packet->endpoint, "");
        EXPECT_EQ(packet->data, text);
    }
    // A lone 0x80 is not valid UTF-8, so it goes out as U+FFFD, the three bytes EF BF BD, and its
    // neighbours stay as they are.
    EXPECT_EQ(encodeMessage("a\x80z"), "3:::a\xEF\xBF\xBDz");
}

} // namespace
} // namespace engine
