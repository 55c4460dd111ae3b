#pragma once

#include "engine/base/RefPtr.h"
#include "net/ParamObject.h"

#include <cstdint>
#include <string>

// The game's own frame inside the Socket.IO event "message".
//
// Outgoing: 4 characters of request id (most significant byte first, every zero byte sent as
// 48, the character "0"), 1 character holding the route's length in bytes (its low 8 bits), the
// route, then the body as compact JSON. Each of the five header bytes travels as the character
// with that code point, UTF-8 encoded (bytes of 0x80 and above take two bytes), so the text is
// valid UTF-8 and a JavaScript peer reads each byte back with charCodeAt.
//
// Incoming: the text of one JSON object, a reply {"id": n, "body": {...}} or a push
// {"route": "name", "body": {...}}.
class MessageFrame {
public:
    struct Incoming {
        enum class Kind { Ignored, Reply, Push };
        Kind kind = Kind::Ignored;
        // A reply's id as the server sent it; 0 (which no request's reply id can be) when it is
        // missing or not an integer.
        uint32_t id = 0;
        std::string route;
        // The body, or an object with no members when "body" is missing or not an object.
        // Autoreleased; null when the message is ignored.
        ParamObject* body = nullptr;
    };

    // The id the server sends back for request `id`: its zero bytes replaced by 48.
    static uint32_t convertToResponseId(int32_t id);
    // The request id after `id`. Ids holding a byte of 48 are skipped: the server would hand back
    // the same id for them as for the id with a zero in that place (12289 as 1), so over the ids
    // this gives, no two requests share a reply id. After INT32_MAX it starts again at 1.
    static int32_t nextRequestId(int32_t id);
    static std::string encode(int32_t id, const std::string& route, const std::string& body);
    // Text that is not JSON, is nested deeper than JsonText::kMaxDepth, is not valid UTF-8, is
    // not an object, or has neither an "id" nor a text "route" is ignored.
    static Incoming decode(const std::string& text);
};
